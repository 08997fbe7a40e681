/*
 * Wraps preferences with a common key prefix and builds the launch records, device tests and page
 * links on top. Key is applied inside the lowest-level accessors, so callers pass bare keys.
 * SaveFirstLoginTime and saveLoginCount write the state that isNewUser, isFirstLogin and
 * canShowGamesNoti later read, so those answers are meaningful only after the launch bookkeeping
 * has run. Dates are stored as text in the current culture's form and must be read back under the
 * same one.
 */
#include "publisher/ZelvoUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/clock/CultureInfo.h"
#include "platform/clock/LocalClock.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/storage/Preferences.h"
#include "publisher/ZVStaticString.h"

namespace {
// Stands for "nothing stored" in IfFirstCheckPrefs, which treats it the same as a stored 0.
constexpr int kNoValue = -10000;
}

// Reads, writes and deletions must all build their key here; a key without the prefix would name a
// different entry.
std::string ZelvoUtils::Key(const std::string& key) {
    return fmt::format("{}{}", ZVStaticString::ZELVO_PREFIX, key);
}

int ZelvoUtils::GetPrefsIntByKey(const std::string& _key, int _defaultValue) {
    return Preferences::GetInt(Key(_key), _defaultValue);
}

void ZelvoUtils::SavePrefsIntByKeyValue(const std::string& _key, int _newValue) {
    Preferences::SetInt(Key(_key), _newValue);
    // Flushed at once, so the value does not depend on a later save or an orderly exit.
    Preferences::Save();
}

std::string ZelvoUtils::GetPrefsStringByKey(const std::string& _key, const std::string& _defaultValue) {
    return Preferences::GetString(Key(_key), _defaultValue);
}

void ZelvoUtils::SavePrefsStringByKeyValue(const std::string& _key, const std::string& _newValue) {
    Preferences::SetString(Key(_key), _newValue);
    Preferences::Save();
}

void ZelvoUtils::RemovePrefsDataByKey(const std::string& key) {
    Preferences::DeleteKey(Key(key));
}

// Asking changes the answer: the old value is read first, then 1 is written, so a second call with
// the same key returns false.
bool ZelvoUtils::IfFirstCheckPrefs(const std::string& _key) {
    int value = GetPrefsIntByKey(_key, kNoValue);
    SavePrefsIntByKeyValue(_key, 1);
    return value == kNoValue || value == 0;
}

void ZelvoUtils::SaveFirstLoginTime() {
    // The flag keeps later launches from overwriting the first launch's time.
    if (IfFirstCheckPrefs(ZVStaticString::FirstRunFlag)) SaveCurrTime2Prefs(ZVStaticString::FirstTimeString);
}

void ZelvoUtils::SaveCurrTime2Prefs(const std::string& _key) {
    SavePrefsStringByKeyValue(_key, CultureInfo::CurrentCulture().FormatGeneral(LocalClock::Now()));
}

void ZelvoUtils::SaveCurrTime2PrefsWithStringDate(const std::string& _key, const std::string& _dateStr) {
    SavePrefsStringByKeyValue(_key, _dateStr);
}

DateTime ZelvoUtils::GetDateTimeFromPrefs(const std::string& _key) {
    std::string text = GetPrefsStringByKey(_key, "");
    if (text.empty()) return DefaultDate();
    CultureInfo culture = CultureInfo::CurrentCulture();
    // Parsed with the culture that is current now, which may differ from the one
    // SaveCurrTime2Prefs wrote with.
    if (std::optional<DateTime> t = culture.ParseGeneral(text)) return *t;
    // A text stored under another culture, or damaged: read it as the default date rather than
    // stopping the launch.
    Debug::LogWarning("Stored date '{}' under {} is not a date of culture '{}'; using {}", text, Key(_key),
                      culture.Name(), DefaultDate().Format("yyyy-MM-dd HH:mm:ss"));
    return DefaultDate();
}

bool ZelvoUtils::isNewUser() {
    // Tested before the date is read, because GetDateTimeFromPrefs turns an empty text into 1990
    // and the user would then count as old. An unreadable text does take that path and gives
    // false.
    if (GetPrefsStringByKey(ZVStaticString::FirstTimeString, "").empty()) return true;
    DateTime first = GetDateTimeFromPrefs(ZVStaticString::FirstTimeString);
    // 1440 minutes are 24 hours; exactly 1440 is no longer new.
    return LocalClock::Now().TotalMinutesSince(first) < 1440;
}

std::string ZelvoUtils::GetTodayDataStr() {
    return LocalClock::Today().Format("yyyy-MM-dd");
}

void ZelvoUtils::saveLoginCount() {
    // Saturates: a stored count at the top of the range stays there instead of overflowing.
    int count = GetPrefsIntByKey(ZVStaticString::LOGIN_COUNT, 0);
    SavePrefsIntByKeyValue(ZVStaticString::LOGIN_COUNT,
                           count < std::numeric_limits<int>::max() ? count + 1 : count);
}

int ZelvoUtils::getLoginCount() {
    return GetPrefsIntByKey(ZVStaticString::LOGIN_COUNT, 0);
}
// Holds only once saveLoginCount has run in the first launch; before that the count is still 0 and
// the result is false.
bool ZelvoUtils::isFirstLogin() {
    return getLoginCount() == 1;
}

// The tolerance is absolute, whatever the size of the operands. A NaN on either side gives false,
// since both comparisons fail.
bool ZelvoUtils::equalDouble(double a, double b) {
    double d = a - b;
    return d > -1e-6 && d < 1e-6;
}

void ZelvoUtils::hasClickNoti() {
    SavePrefsIntByKeyValue(ZVStaticString::HAS_CLICK_GAME_NOTI, 2);
}

bool ZelvoUtils::canShowGamesNoti() {
    // The two 2s are unrelated: the first is the launch count, the second the mark that
    // hasClickNoti writes. Any other mark counts as not clicked.
    return getLoginCount() == 2 && GetPrefsIntByKey(ZVStaticString::HAS_CLICK_GAME_NOTI, 0) != 2;
}

bool ZelvoUtils::IsIphoneX() {
    std::string model = Application::deviceModel();
    // A fixed list of model identifiers: "iPhone12,1" gives false, so a new model needs its own
    // entry.
    for (const char* m :
         {"iPhone10,3", "iPhone10,6", "iPhone11,8", "iPhone11,2", "iPhone11,6", "iPhone11,4"}) {
        if (model.find(m) != std::string::npos) return true;
    }
    return false;
}

bool ZelvoUtils::isIpad() {
    std::string model = Application::deviceModel();
    auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    auto first = std::find_if_not(model.begin(), model.end(), space);
    std::string trimmed(first, model.end());
    while (!trimmed.empty() && space(static_cast<unsigned char>(trimmed.back())))
        trimmed.pop_back();
    std::transform(trimmed.begin(), trimmed.end(), trimmed.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Searching backwards from position 0 can match only at the start, so this is a prefix test: "
    // iPad7,5" becomes "ipad7,5" and passes.
    return trimmed.rfind("ipad", 0) == 0;
}

// The text in what serves only the warning, which tells the log which address is missing; an empty
// address opens nothing.
void ZelvoUtils::OpenSetting(const char* what, const std::string& url) {
    if (url.empty()) {
        Debug::LogWarning("The {} address is not set in the publisher settings", what);
        return;
    }
    Application::OpenURL(url);
}

void ZelvoUtils::OpenPrivacyURL() {
    OpenSetting("privacy page", ZVStaticString::PRIVACY_URL());
}
void ZelvoUtils::OpenMoreGames() {
    OpenSetting("more-games page", ZVStaticString::MORE_GAMES_URL());
}
void ZelvoUtils::OpenReview() {
    OpenSetting("review page", ZVStaticString::REVIEW_URL());
}
void ZelvoUtils::OpenUrl(const std::string& _url) {
    Application::OpenURL(_url);
}
