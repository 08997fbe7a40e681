/*
 * Does the launch bookkeeping, sets up GameAnalytics and passes the game's events to EventSink.
 * Init records the first launch and the launch count through ZelvoUtils before it calls InitGA.
 * The event methods differ only in the attribute map they build for the sink. The ad and day
 * counters live in preferences, so they carry over from one launch to the next.
 */
#include "publisher/ZelvoAnalytics.h"

#include "platform/clock/LocalClock.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "publisher/GA_SpecialEvents.h"
#include "publisher/GameAnalytics.h"
#include "publisher/ZVStaticString.h"
#include "publisher/ZelvoInterstitialTimer.h"
#include "publisher/ZelvoUtils.h"

KL_REGISTER(ZelvoAnalytics, MonoBehaviour) {}

namespace {

// Searches the persistent scene too, because InitGA marks its object DontDestroyOnLoad; a repeated
// InitGA then reuses that object instead of adding another.
GameAnalytics* FindGameAnalytics() {
    Engine& e = Engine::Get();
    for (Scene* s : {&e.ActiveScene(), &e.PersistentScene()}) {
        for (GameObject* root : s->GetRootGameObjects()) {
            if (GameAnalytics* ga = root->GetComponentInChildren<GameAnalytics>(true)) return ga;
        }
    }
    return nullptr;
}

} // namespace

// Call it once per launch: saveLoginCount adds one on each call.
void ZelvoAnalytics::Init() {
    ZelvoUtils::SaveFirstLoginTime();
    ZelvoUtils::saveLoginCount();
    InitGA();
}

void ZelvoAnalytics::InitGA() {
    GameAnalytics* ga = FindGameAnalytics();
    if (!ga) {
        GameObject* go = GameObject::Create("GameAnalytics");
        Object::DontDestroyOnLoad(go);
        go->AddComponent<GA_SpecialEvents>();
        ga = go->AddComponent<GameAnalytics>();
    }
    ga->SettingsBuild = Application::version();
    ga->Initialize(ZVStaticString::GA_KEY(), ZVStaticString::GA_SECERT());
}

void ZelvoAnalytics::EventWithEventName(const std::string& eventName) {
    EventSink(eventName, {});
}

void ZelvoAnalytics::EventWithEventNameAndEventAttributes(const std::string& eventName,
                                                          const std::string& key, const std::string& value) {
    Attributes attributes{{key, value}};
    EventSink(eventName, attributes);
}

void ZelvoAnalytics::EventWithEventNameAndEventDic(const std::string& eventName, const Attributes& dict) {
    EventSink(eventName, dict);
}

bool ZelvoAnalytics::IncreateVideoAndIntersitialShowCount(bool _video) {
    const char* key = _video ? ZVStaticString::VIDEO_SHOW_COUNT : ZVStaticString::INTERSITIAL_SHOW_COUNT;
    // Saved before the sum is read, so the ad just shown counts: 6 videos and 3 interstitials plus
    // one more video give 7 + 3 = 10, which meets the default threshold of 10.
    ZelvoUtils::SavePrefsIntByKeyValue(key, ZelvoUtils::GetPrefsIntByKey(key, 0) + 1);
    int shown = ZelvoUtils::GetPrefsIntByKey(ZVStaticString::VIDEO_SHOW_COUNT, 0) +
                ZelvoUtils::GetPrefsIntByKey(ZVStaticString::INTERSITIAL_SHOW_COUNT, 0);
    return shown >= ZelvoInterstitialTimer::Instance()->IVRVShowCount();
}

void ZelvoAnalytics::Check2DaysLogin() {
    constexpr const char* kLoginDays = "Zelvo_Login_Count";
    int n = ZelvoUtils::GetPrefsIntByKey(kLoginDays, 0);
    if (n == 2) return;
    int dayOfYear = LocalClock::Today().DayOfYear();
    std::string today = std::to_string(dayOfYear);
    // The mark under the day's number lets repeated launches on one day count once: launches on
    // days 32, 32 and 33 leave the total at 1, 1 and 2.
    if (ZelvoUtils::GetPrefsIntByKey(today, 0) != 0) return;
    ZelvoUtils::SavePrefsIntByKeyValue(today, 1);
    // A second day with a mark on the day before is a next-day return; this build reports none.
    ZelvoUtils::SavePrefsIntByKeyValue(kLoginDays, n + 1);
}
