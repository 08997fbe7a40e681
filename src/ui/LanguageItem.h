#pragma once
#include <string>
#include <vector>

#include "platform/core/Reflected.h"

// One entry of the translation table: a key and its texts, one per LanguageType in order.
class LanguageItem : public Reflected {
public:
    std::string Key;
    std::vector<std::string> LangStr;
};
