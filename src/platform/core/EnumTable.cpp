/*
 * Turns the text of a KL_ENUM list into name and value pairs in declaration order, which both
 * lookups then scan from the front.
 */
#include "platform/core/EnumTable.h"

#include <cstdlib>

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace

EnumTable EnumTable::Parse(std::string_view list) {
    EnumTable t;
    int next = 0;
    while (!list.empty()) {
        size_t comma = list.find(',');
        std::string_view item = Trim(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        // A trailing comma leaves an empty item, which must not use up a number.
        if (item.empty()) continue;
        size_t eq = item.find('=');
        std::string name(Trim(item.substr(0, eq)));
        // An explicit value restarts the count, as in C++: "A, B = 4, C" gives A 0, B 4 and C 5.
        if (eq != std::string_view::npos) next = std::atoi(std::string(Trim(item.substr(eq + 1))).c_str());
        t.entries.emplace_back(std::move(name), next++);
    }
    return t;
}

const std::string* EnumTable::NameOf(int value) const {
    for (const auto& [n, v] : entries) {
        // If two names share a value, the one declared first is returned.
        if (v == value) return &n;
    }
    return nullptr;
}

bool EnumTable::ValueOf(std::string_view name, int& out) const {
    for (const auto& [n, v] : entries) {
        if (n == name) {
            out = v;
            return true;
        }
    }
    return false;
}
