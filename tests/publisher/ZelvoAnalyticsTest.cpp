/*
 * Checks launch counting, the single analytics service object, the shown-ad threshold and the
 * events passed to EventSink. The counts live in the preferences under the test's own data folder,
 * so each test starts from zero, and dates come from LocalClock so that days can be moved by hand.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "publisher/GameAnalytics.h"
#include "publisher/PublisherTest.h"
#include "publisher/ZVStaticString.h"
#include "publisher/ZelvoUtils.h"

using ZelvoAnalyticsTest = PublisherTest;

namespace {
// Looks through both the active and the persistent scene, so a component is counted whichever of
// the two holds its object.
int CountGameAnalytics() {
    int n = 0;
    for (Scene* s : {&Engine::Get().ActiveScene(), &Engine::Get().PersistentScene()}) {
        for (GameObject* root : s->GetRootGameObjects())
            n += static_cast<int>(root->GetComponentsInChildren<GameAnalytics>(true).size());
    }
    return n;
}
} // namespace

TEST_F(ZelvoAnalyticsTest, InitRecordsTheLaunchAndSetsUpTheServiceOnce) {
    LocalClock::Set(DateTime(2024, 5, 6, 9, 0));
    ZelvoAnalytics::Instance()->Init();
    EXPECT_EQ(ZelvoUtils::GetPrefsIntByKey("First_RUN_FLAG", 0), 1);
    // The stored text follows the current culture, which the fixture sets to en-US.
    EXPECT_EQ(ZelvoUtils::GetPrefsStringByKey("Fist_Time_Value", ""), "5/6/2024 9:00:00 AM");
    EXPECT_TRUE(ZelvoUtils::isFirstLogin());
    EXPECT_EQ(CountGameAnalytics(), 1);
    ZelvoAnalytics::Instance()->Init(); // a second Init counts a second launch
    EXPECT_EQ(ZelvoUtils::getLoginCount(), 2);
    // A repeated Init adds a launch but must not add a second service component.
    EXPECT_EQ(CountGameAnalytics(), 1);
    EXPECT_TRUE(Logged("GameAnalytics keys are not set"));
}

TEST_F(ZelvoAnalyticsTest, AnExistingServiceObjectIsReused) {
    // Placed before InitGA, which has to find this component and initialize it instead of creating
    // another.
    auto* ga = GameObject::Create("GA")->AddComponent<GameAnalytics>();
    ZelvoAnalytics::Instance()->InitGA();
    EXPECT_EQ(CountGameAnalytics(), 1);
    EXPECT_TRUE(ga->IsInitialized());
    EXPECT_EQ(ga->SettingsBuild, Application::version());
}

// Videos and interstitials add to one shared count: i % 3 mixes the two kinds, yet the tenth call
// is the first true. The eleventh is true as well, so the threshold is a lower bound and not a
// single hit.
TEST_F(ZelvoAnalyticsTest, TheTenthShownAdReachesTheDefaultThreshold) {
    WithoutRemoteConfig();
    ZelvoAnalytics* a = ZelvoAnalytics::Instance();
    std::vector<bool> answers;
    for (int i = 0; i < 11; ++i)
        answers.push_back(a->IncreateVideoAndIntersitialShowCount(i % 3 == 0));
    std::vector<bool> expected(9, false);
    expected.push_back(true);
    expected.push_back(true);
    EXPECT_EQ(answers, expected);
}

// The second call on 1 January adds nothing. 3 January brings the count to 2 although a day was
// skipped, and 4 January changes nothing and leaves no mark under its own key.
TEST_F(ZelvoAnalyticsTest, LaunchDaysAreCountedOncePerDayUpToTwo) {
    ZelvoAnalytics* a = ZelvoAnalytics::Instance();
    LocalClock::Set(DateTime(2025, 1, 1, 10, 0));
    a->Check2DaysLogin();
    a->Check2DaysLogin();
    EXPECT_EQ(ZelvoUtils::GetPrefsIntByKey("Zelvo_Login_Count", 0), 1);
    EXPECT_EQ(ZelvoUtils::GetPrefsIntByKey("1", 0), 1);
    LocalClock::Set(DateTime(2025, 1, 3, 10, 0));
    a->Check2DaysLogin();
    LocalClock::Set(DateTime(2025, 1, 4, 10, 0));
    a->Check2DaysLogin();
    EXPECT_EQ(ZelvoUtils::GetPrefsIntByKey("Zelvo_Login_Count", 0), 2);
    EXPECT_EQ(ZelvoUtils::GetPrefsIntByKey("4", 0), 0);
}

TEST_F(ZelvoAnalyticsTest, EventsKeepTheirNamesAndAttributes) {
    std::vector<std::pair<std::string, ZelvoAnalytics::Attributes>> events;
    // The sink writes to a local vector; the fixture resets it first thing in TearDown, before the
    // engine shuts down.
    ZelvoAnalytics::EventSink = [&](const std::string& n, const ZelvoAnalytics::Attributes& at) {
        events.emplace_back(n, at);
    };
    ZelvoAnalytics* a = ZelvoAnalytics::Instance();
    a->EventWithEventName("click_recommendation");
    a->EventWithEventNameAndEventAttributes("stage_start", "stage_level", "4");
    a->EventWithEventNameAndEventDic("stage_time", {{"stage_level", "4"}, {"time_long", "31"}});
    // Stops the test here if an event is missing, since the lines below index into the vector.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(events[0].second.empty());
    EXPECT_EQ(events[1].second, (ZelvoAnalytics::Attributes{{"stage_level", "4"}}));
    EXPECT_EQ(events[2].second.at("time_long"), "31");
}
