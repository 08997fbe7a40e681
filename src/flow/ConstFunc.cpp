/*
 * Builds names from a fixed prefix and a zero-padded id. Two digits is a minimum width, so 7 gives
 * "Hands_07" and 123 keeps all its digits.
 */
#include "flow/ConstFunc.h"

#include <fmt/format.h>

namespace {

std::string Padded(const char* prefix, int id) {
    return fmt::format("{}{:02d}", prefix, id);
}

} // namespace

std::string ConstFunc::LegIconNameOfID(int pID) {
    return Padded("Leg_", pID);
}
std::string ConstFunc::LegBarNameOfID(int pID) {
    return Padded("LegBar_", pID);
}
std::string ConstFunc::LegBgNameOfID(int pID) {
    return Padded("LegBG_", pID);
}
std::string ConstFunc::HandsNameOfID(int pID) {
    return Padded("Hands_", pID);
}
