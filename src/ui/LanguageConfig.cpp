/*
 * Maps the device language, or the forced debug language, to an index and uses it to pick a text
 * from the matching item. The static Lang is the entry that also works without a loaded table. A
 * failed lookup returns the key, so a gap shows up on screen as the key's name.
 */
#include "ui/LanguageConfig.h"

#include "platform/core/Application.h"
#include "platform/core/Reflect.h"

KL_REGISTER(LanguageItem, Reflected) {
    t.Field("Key", &LanguageItem::Key).Field("LangStr", &LanguageItem::LangStr);
}

KL_REGISTER(LanguageConfig, Reflected) {
    t.Field("IsDebug", &LanguageConfig::IsDebug)
        .Field("DebugLang", &LanguageConfig::DebugLang)
        .Field("Items", &LanguageConfig::Items);
}

int LanguageConfig::IndexFor(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional:
        // The results index LangStr and LangImage's sprites, so the LanguageType values and the
        // order of those lists must change together.
        return static_cast<int>(LanguageType::Chinese);
    case SystemLanguage::Japanese:
        return static_cast<int>(LanguageType::Japanese);
    default:
        return static_cast<int>(LanguageType::English);
    }
}

int LanguageConfig::LangIndex() const {
    if (IsDebug) return static_cast<int>(DebugLang);
    return IndexFor(Application::systemLanguage());
}

std::string LanguageConfig::GetLang(const std::string& pKey) const {
    for (const LanguageItem& item : Items) {
        if (item.Key != pKey) continue;
        auto index = static_cast<size_t>(LangIndex());
        // The first item with the key decides, even when a later duplicate has more texts.
        // Japanese is index 2, so an item with two texts returns the key.
        return index < item.LangStr.size() ? item.LangStr[index] : pKey;
    }
    return pKey;
}

std::string LanguageConfig::Lang(const std::string& pKey) {
    auto config = Instance();
    return config ? config->GetLang(pKey) : pKey;
}
