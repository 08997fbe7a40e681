#pragma once
#include <string>

#include "platform/clock/DateTime.h"

// The publisher layer's utilities: preferences under the "Zelvo_" prefix (flushed after every
// write), first-launch and launch-count bookkeeping, the more-games dot rule, device tests and
// the publisher's pages. Main thread.
class ZelvoUtils {
public:
    static inline int iphonexOffsetValue = 55;

    static int GetPrefsIntByKey(const std::string& _key, int _defaultValue);
    static void SavePrefsIntByKeyValue(const std::string& _key, int _newValue);
    static std::string GetPrefsStringByKey(const std::string& _key, const std::string& _defaultValue);
    static void SavePrefsStringByKeyValue(const std::string& _key, const std::string& _newValue);
    static void RemovePrefsDataByKey(const std::string& key);
    // True the first time it is asked for a key (no value, or 0), false ever after.
    static bool IfFirstCheckPrefs(const std::string& _key);

    static void SaveFirstLoginTime();
    // The current local date and time in the culture's general form.
    static void SaveCurrTime2Prefs(const std::string& _key);
    static void SaveCurrTime2PrefsWithStringDate(const std::string& _key, const std::string& _dateStr);
    // The stored date and time; 1990-01-01 00:00:00 when there is none, or (with a warning) when
    // the stored text is not a date of the current culture.
    static DateTime GetDateTimeFromPrefs(const std::string& _key);
    // Less than 24 hours since the first launch (true when it was never stored).
    static bool isNewUser();
    static std::string GetTodayDataStr();
    static void saveLoginCount();
    static int getLoginCount();
    static bool isFirstLogin();
    static bool equalDouble(double a, double b);

    static void hasClickNoti();
    // The more-games dot: only during the second launch, until the entry is clicked.
    static bool canShowGamesNoti();

    static bool IsIphoneX();
    static bool isIpad();
    static bool IsCN() { return true; }

    static void OpenPrivacyURL();
    static void OpenMoreGames();
    static void OpenReview();
    static void OpenUrl(const std::string& _url);

    static DateTime DefaultDate() { return DateTime(1990, 1, 1); }

private:
    static std::string Key(const std::string& key);
    static void OpenSetting(const char* what, const std::string& url);
};
