/*
 * Checks when interstitials may be shown: by counting calls per position, by a level gate and by
 * the time since the last ad. Each query can advance a counter, so the answers depend on the calls
 * before them and are compared as whole sequences. Thresholds come from the remote configuration
 * or fall back to defaults.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "publisher/PublisherTest.h"
#include "publisher/ZelvoInterstitialTimer.h"

namespace {

// Calls f exactly n times in order and keeps the answers; f is expected to change state between
// calls.
template <class F> std::vector<bool> Sequence(int n, F f) {
    std::vector<bool> out;
    for (int i = 0; i < n; ++i)
        out.push_back(f());
    return out;
}

} // namespace

using ZelvoInterstitialTimerTest = PublisherTest;

TEST_F(ZelvoInterstitialTimerTest, PositionRulesWithDefaults) {
    WithoutRemoteConfig();
    ZelvoInterstitialTimer* t = ZelvoInterstitialTimer::Instance();
    EXPECT_EQ(Sequence(4, [&] { return t->CanShowInterstitialPosition1(1); }), std::vector<bool>(4, false));
    EXPECT_EQ(t->interstitialCount1, 0); // below the level gate nothing counts
    EXPECT_EQ(Sequence(4, [&] { return t->CanShowInterstitialPosition1(2); }),
              (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(Sequence(4, [&] { return t->CanShowInterstitialPosition2(); }),
              (std::vector<bool>{false, true, false, true}));
    // The sequences above moved both counters, so they are zeroed for the combined rule to start
    // afresh. It answers true at calls 4 and 6 but not yet at call 2, unlike the single positions.
    t->interstitialCount1 = t->interstitialCount2 = 0;
    EXPECT_EQ(Sequence(7, [&] { return t->CanShowInterstitialPosition(); }),
              (std::vector<bool>{false, false, false, true, false, true, false}));
    EXPECT_EQ(t->GetLevel(), 2);
    EXPECT_EQ(t->GetIVRVShowCount(), 10);
    EXPECT_EQ(t->IVIntervaTime(), 15);
}

TEST_F(ZelvoInterstitialTimerTest, RemoteValuesDriveTheRulesAndAreReported) {
    std::vector<std::pair<std::string, ZelvoAnalytics::Attributes>> events;
    ZelvoAnalytics::EventSink = [&](const std::string& n, const ZelvoAnalytics::Attributes& a) {
        events.emplace_back(n, a);
    };
    ZelvoInterstitialTimer* t = ZelvoInterstitialTimer::Instance();
    // A gate of 0 lets level 0 through, and a count of 3 makes every third call true instead of
    // every second.
    WriteRemoteConfig(R"({"position1_count": "3", "level_m": "0"})");
    EXPECT_EQ(Sequence(6, [&] { return t->CanShowInterstitialPosition1(0); }),
              (std::vector<bool>{false, false, true, false, false, true}));
    t->interstitialCount1 = 0;
    EXPECT_EQ(Sequence(6, [&] { return t->canShowInterstitialPosition1SpecialStage(); }),
              (std::vector<bool>{false, false, true, false, false, true}));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().first, "remoteConfig");
    EXPECT_EQ(events.back().second, (ZelvoAnalytics::Attributes{{"position1_count", "3"}}));

    struct Case {
        const char* value;
        int expected;
        bool reported;
    };
    // The text must be a whole number that fits an int, with spaces around it allowed. "3.5" is
    // not cut to 3 and "99999999999" is too large, so both read as the default 2 and raise no
    // event; 0 and -1 are accepted as they are.
    for (const Case& c :
         {Case{"x", 2, false}, Case{"", 2, false}, Case{"3.5", 2, false}, Case{"99999999999", 2, false},
          Case{" 4 ", 4, true}, Case{"-1", -1, true}, Case{"0", 0, true}}) {
        // The file is rewritten while the timer lives on, so each lookup has to read the current
        // value and not a remembered one.
        WriteRemoteConfig(std::string(R"({"position2_count": ")") + c.value + "\"}");
        events.clear();
        EXPECT_EQ(t->YLevel(), c.expected) << c.value;
        EXPECT_EQ(!events.empty(), c.reported) << c.value;
    }
}

TEST_F(ZelvoInterstitialTimerTest, PlayClockRoundsToWholeSecondsAndTheTimeLimitIsStrict) {
    WithoutRemoteConfig();
    ZelvoInterstitialTimer* t = ZelvoInterstitialTimer::Instance();
    Time::time = 100;
    t->StartGame();
    // Halves go up: 12.5 reads "13", where rounding to the even number would give "12".
    for (auto [after, text] : {std::pair{12.4, "12"}, {12.6, "13"}, {0.0, "0"}, {12.5, "13"}}) {
        Time::time = 100 + after;
        EXPECT_EQ(t->TimeDiff(), text) << after;
    }
    Time::time = 200;
    t->AdsStartPlayTimer();
    // Exactly 15 seconds after the ad, equal to the default interval, is still too early; 15.5 is
    // enough.
    Time::time = 215;
    EXPECT_FALSE(t->CanShowByTimeLimit());
    Time::time = 215.5;
    EXPECT_TRUE(t->CanShowByTimeLimit());
}
