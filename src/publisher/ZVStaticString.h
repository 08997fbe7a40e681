#pragma once
#include <string>

// The publisher layer's constant strings: preference keys, remote-configuration keys and
// report names are fixed here; the SDK keys, ad-unit ids and page addresses are build
// settings, read from "PublisherSettings.json" in the resources folder (the repository ships
// it with empty values; a release build fills it in). Settings are never written to the log.
struct ZVStaticString {
    static constexpr const char* ZELVO_PREFIX = "Zelvo_";
    static constexpr const char* FirstRunFlag = "First_RUN_FLAG";
    static constexpr const char* FirstTimeString = "Fist_Time_Value";
    static constexpr const char* VIDEO_SHOW_COUNT = "VideoShowCount";
    static constexpr const char* INTERSITIAL_SHOW_COUNT = "IntersitialShowCount";
    static constexpr const char* IV_RV_SHOW_COUNT = "newUser_ads_count";
    static constexpr const char* IV_INTERVAL_TIME = "IVIntervalTime";
    static constexpr const char* PASS_LEVEL = "newUser_pass_level";
    static constexpr const char* PASS_LEVEL_M = "level_m";
    static constexpr const char* PASS_LEVEL_X = "position1_count";
    static constexpr const char* PASS_LEVEL_Y = "position2_count";
    static constexpr const char* NEXT_DAY_LOGIN = "next_day_login";
    static constexpr const char* CHECK_ADS_SHOW_COUNT_LOG = "ads_show_count_Log";
    static constexpr const char* CHECK_PASS_LEVEL = "pass_level";
    static constexpr const char* SKADNETWORK = "skadnetwork";
    static constexpr const char* SKADNETWORK_VALUE = "000011";
    static constexpr const char* LOGIN_COUNT = "login_count";
    static constexpr const char* HAS_CLICK_GAME_NOTI = "click_games_noti";
    static constexpr const char* HAS_POP_REVIEW = "popReview";
    static constexpr const char* UMENG_CHANNEL = "GooglePlay";

    // Build settings; empty when the settings file does not set them.
    static std::string APPID() { return Setting("APPID"); }
    static std::string APPKEY() { return Setting("APPKEY"); }
    static std::string INTERSTITIAL_UNITID() { return Setting("INTERSTITIAL_UNITID"); }
    static std::string REWARD_UNITID() { return Setting("REWARD_UNITID"); }
    static std::string BANNER_UNITID() { return Setting("BANNER_UNITID"); }
    static std::string SPLASH_UNITID() { return Setting("SPLASH_UNITID"); }
    static std::string NATIVE_UNITID() { return Setting("NATIVE_UNITID"); }
    static std::string GA_KEY() { return Setting("GA_KEY"); }
    static std::string GA_SECERT() { return Setting("GA_SECERT"); }
    static std::string UMENG_KEY() { return Setting("UMENG_KEY"); }
    static std::string TENJIN_APPKEY() { return Setting("TENJIN_APPKEY"); }
    static std::string PRIVACY_URL() { return Setting("PRIVACY_URL"); }
    static std::string MORE_GAMES_URL() { return Setting("MORE_GAMES_URL"); }
    static std::string REVIEW_URL() { return Setting("REVIEW_URL"); }

    // A build setting by name; empty when absent. A malformed settings file is reported once.
    static std::string Setting(const std::string& name);
};
