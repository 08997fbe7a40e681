#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Names and values of an enumeration declared with KL_ENUM, so data files write enums by name.
struct EnumTable {
    std::vector<std::pair<std::string, int>> entries;

    // Parses "A, B = 4, C" as the enumerator list of KL_ENUM gives it.
    static EnumTable Parse(std::string_view list);
    const std::string* NameOf(int value) const;
    bool ValueOf(std::string_view name, int& out) const;
};

// Declares `enum class Name : int { ... }` and its table, found by argument-dependent lookup.
#define KL_ENUM(Name, ...)                                                                                   \
    enum class Name : int { __VA_ARGS__ };                                                                   \
    inline const EnumTable& KlEnumTable(Name*) {                                                             \
        static const EnumTable table = EnumTable::Parse(#__VA_ARGS__);                                       \
        return table;                                                                                        \
    }                                                                                                        \
    inline const char* EnumName(Name v) {                                                                    \
        const std::string* n = KlEnumTable(static_cast<Name*>(nullptr)).NameOf(static_cast<int>(v));         \
        return n ? n->c_str() : "";                                                                          \
    }

template <class E>
concept KlEnum = requires(E* e) {
    { KlEnumTable(e) } -> std::same_as<const EnumTable&>;
};
