#pragma once
#include <string>
#include <vector>

#include "framework/ConfigBase.h"
#include "platform/core/SystemLanguage.h"
#include "ui/LanguageItem.h"
#include "ui/LanguageType.h"

// The translation table, resources/LanguageConfig.json. The language follows the device
// (Chinese in any script, Japanese, else English) unless IsDebug forces DebugLang.
class LanguageConfig : public ConfigBase<LanguageConfig> {
public:
    bool IsDebug = false;
    LanguageType DebugLang = LanguageType::Chinese;
    std::vector<LanguageItem> Items;

    int LangIndex() const;
    // The text of the first item with exactly this key in the current language; the key
    // itself when there is none, or when the item has no text for the language.
    std::string GetLang(const std::string& pKey) const;

    static int IndexFor(SystemLanguage language);
    // GetLang on the loaded table; the key itself when the table is missing.
    static std::string Lang(const std::string& pKey);
};
