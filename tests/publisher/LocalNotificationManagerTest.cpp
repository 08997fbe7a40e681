/*
 * Checks when reminders are scheduled and which texts they draw, with the local clock, device
 * language and random seed all set by hand. The tests work on the shared manager instance and read
 * its last schedule back as formatted date strings. The clock has to be set before scheduling is
 * triggered, because fire dates are worked out from it. The language can change between draws,
 * since the text list is picked on each draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "publisher/LocalNotificationManager.h"
#include "publisher/PublisherTest.h"

using LocalNotificationManagerTest = PublisherTest;

TEST_F(LocalNotificationManagerTest, NextDayNotificationAvoidsTheNight) {
    LocalNotificationManager* n = LocalNotificationManager::Instance();
    struct Case {
        DateTime now;
        const char* morrow;
    };
    // From 06:00 through 22:59:59 the next day's reminder keeps the current time of day; the cases
    // outside that span move to 19:40. So 05:59:30 on July 1 gives July 2 at 19:40, while 06:00
    // gives July 2 at 06:00. The last case carries over into a new year.
    for (const Case& c : {Case{DateTime(2024, 7, 1, 23, 10), "2024-07-02 19:40:00"},
                          Case{DateTime(2024, 7, 1, 5, 59, 30), "2024-07-02 19:40:00"},
                          Case{DateTime(2024, 7, 1, 6, 0), "2024-07-02 06:00:00"},
                          Case{DateTime(2024, 7, 1, 22, 59, 59), "2024-07-02 22:59:59"},
                          Case{DateTime(2024, 12, 31, 23, 10), "2025-01-01 19:40:00"}}) {
        LocalClock::Set(c.now);
        n->OnApplicationFocus(true);
        n->OnApplicationFocus(false);
        // Still seven on every pass, so a new round replaces the previous schedule instead of
        // adding to it.
        ASSERT_EQ(n->LastSchedule.size(), 7u);
        EXPECT_EQ(n->LastSchedule[0].fireDate, c.morrow) << c.now.Format("yyyy-MM-dd HH:mm:ss");
    }
}

TEST_F(LocalNotificationManagerTest, AWeekSpreadFromAMonday) {
    LocalNotificationManager* n = LocalNotificationManager::Instance();
    LocalClock::Set(DateTime(2024, 7, 1, 12, 0)); // a Monday
    ASSERT_EQ(DateTime(2024, 7, 1).WeekDay(), DayOfWeek::Monday);
    n->LocalAddCommonLocalNotifications();
    std::vector<std::string> times;
    for (const auto& s : n->LastSchedule)
        times.push_back(s.fireDate);
    // Entries are in group order, not date order: the next day, then days 2, 4 and 6 ahead at
    // 19:40, then days 3, 5 and 7 at 20:40.
    EXPECT_EQ(times, (std::vector<std::string>{"2024-07-02 12:00:00",                        // Tuesday
                                               "2024-07-03 19:40:00", "2024-07-05 19:40:00", // Wed, Fri
                                               "2024-07-07 19:40:00",                        // Sunday
                                               "2024-07-04 20:40:00", "2024-07-06 20:40:00", // Thu, Sat
                                               "2024-07-08 20:40:00"}));                     // next Monday
}

TEST_F(LocalNotificationManagerTest, TextsComeFromTheListOfTheDeviceLanguage) {
    LocalNotificationManager* n = LocalNotificationManager::Instance();
    n->SetRandomSeed(7);
    auto pieces = [](const std::string& list) { return LocalNotificationManager::SplitTexts(list); };
    auto contains = [](const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    };
    for (SystemLanguage lang : {SystemLanguage::Japanese, SystemLanguage::English, SystemLanguage::Korean}) {
        Application::SetSystemLanguage(lang);
        EXPECT_FALSE(n->isChinese());
        for (int i = 0; i < 20; ++i)
            EXPECT_TRUE(contains(pieces(n->morrowMsgEN), n->getRandomString(0)));
        EXPECT_TRUE(contains(pieces(n->day357MsgEN), n->getRandomString(1)));
        EXPECT_TRUE(contains(pieces(n->day468MsgEN), n->getRandomString(2)));
    }
    for (SystemLanguage lang :
         {SystemLanguage::Chinese, SystemLanguage::ChineseSimplified, SystemLanguage::ChineseTraditional}) {
        Application::SetSystemLanguage(lang);
        EXPECT_TRUE(contains(pieces(n->day468MsgCN), n->getRandomString(2)));
    }
    // An index outside 0 to 2 yields an empty text.
    EXPECT_EQ(n->getRandomString(3), "");
    EXPECT_EQ(n->getRandomString(-1), "");
    // Pieces keep their surrounding spaces, and every piece is chosen sooner or later.
    EXPECT_EQ(pieces(n->morrowMsgEN).front(), " The bad guys had surrounded me. I need your help! ");
    // Three bars separate pieces, so six in a row enclose an empty piece, which is kept.
    EXPECT_EQ(pieces("a||||||b"), (std::vector<std::string>{"a", "", "b"}));
    // The loop above ended on Chinese, so English is set again before counting its three distinct
    // pieces.
    Application::SetSystemLanguage(SystemLanguage::English);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(n->getRandomString(1));
    EXPECT_EQ(seen.size(), 3u);
}
