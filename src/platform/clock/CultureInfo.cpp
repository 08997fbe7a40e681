/*
 * Maps a culture name or a system language to a date pattern, which ParseGeneral hands to
 * DateTime::ParseExact. CurrentCulture prefers the name pinned by SetCurrent and otherwise follows
 * the system language; the pin is shared by the whole process and guarded by a mutex.
 */
#include "platform/clock/CultureInfo.h"

#include <mutex>

#include "platform/core/Application.h"

namespace {

struct Known {
    const char* name;
    const char* pattern;
};
constexpr Known kCultures[] = {
    {"en-US", "M/d/yyyy h:mm:ss tt"}, {"en-GB", "dd/MM/yyyy HH:mm:ss"}, {"zh-CN", "yyyy/M/d H:mm:ss"},
    {"zh-TW", "yyyy/M/d H:mm:ss"},    {"ja-JP", "yyyy/MM/dd H:mm:ss"},  {"de-DE", "dd.MM.yyyy HH:mm:ss"},
    {"fr-FR", "dd/MM/yyyy HH:mm:ss"}, {"", "MM/dd/yyyy HH:mm:ss"},
};

std::mutex gMutex;
std::optional<std::string> gPinned;

} // namespace

CultureInfo CultureInfo::Get(const std::string& name) {
    for (const Known& k : kCultures) {
        if (name == k.name) return CultureInfo(k.name, k.pattern);
    }
    // Names missing from the table, such as "it-IT", get the same month-first pattern as its last
    // row.
    return CultureInfo("", "MM/dd/yyyy HH:mm:ss");
}

CultureInfo CultureInfo::ForLanguage(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::English:
        return Get("en-US");
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
        return Get("zh-CN");
    case SystemLanguage::ChineseTraditional:
        return Get("zh-TW");
    case SystemLanguage::Japanese:
        return Get("ja-JP");
    case SystemLanguage::German:
        return Get("de-DE");
    case SystemLanguage::French:
        return Get("fr-FR");
    default:
        return Get("");
    }
}

CultureInfo CultureInfo::CurrentCulture() {
    {
        // The lock covers the pin alone; the system language is asked after it is released.
        std::lock_guard lock(gMutex);
        if (gPinned) return Get(*gPinned);
    }
    return ForLanguage(Application::systemLanguage());
}

void CultureInfo::SetCurrent(const std::string& name) {
    std::lock_guard lock(gMutex);
    // Stored unchecked: an unknown name takes Get's fallback when it is read.
    gPinned = name;
}

void CultureInfo::ResetCurrent() {
    std::lock_guard lock(gMutex);
    gPinned.reset();
}

std::optional<DateTime> CultureInfo::ParseGeneral(const std::string& text) const {
    return DateTime::ParseExact(text, mPattern);
}
