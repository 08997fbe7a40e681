#pragma once
#include <string>

// Resource names of a skin: a prefix and the id with at least two digits ("Leg_03", "Leg_123").
struct ConstFunc {
    static std::string LegIconNameOfID(int pID);
    static std::string LegBarNameOfID(int pID);
    static std::string LegBgNameOfID(int pID);
    static std::string HandsNameOfID(int pID);
};
