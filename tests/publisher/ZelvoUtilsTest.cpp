/*
 * Checks the helpers over the preferences, the first-launch date, the launch count, the device
 * model and page opening. Most of them share stored values, so the order of calls within a test
 * matters: a date or count has to be saved before the questions about it mean anything. Time,
 * device model and opened pages are replaced by settable or recorded values.
 */
#include <gtest/gtest.h>

#include "platform/storage/Preferences.h"
#include "publisher/PublisherTest.h"
#include "publisher/ZVStaticString.h"
#include "publisher/ZelvoUtils.h"

using ZelvoUtilsTest = PublisherTest;

TEST_F(ZelvoUtilsTest, KeysArePrefixedAndWritesAreFlushed) {
    ZelvoUtils::SavePrefsIntByKeyValue("k", 5);
    ZelvoUtils::SavePrefsStringByKeyValue("s", "v");
    EXPECT_EQ(Preferences::GetInt("Zelvo_k", 0), 5);
    EXPECT_EQ(Preferences::GetString("Zelvo_s", ""), "v");
    // The caller's key is never stored as it stands; only its "Zelvo_" form exists.
    EXPECT_FALSE(Preferences::HasKey("k"));
    Preferences::Unload(); // what was written survives a reread from disk
    EXPECT_EQ(ZelvoUtils::GetPrefsIntByKey("k", 0), 5);
    EXPECT_EQ(ZelvoUtils::GetPrefsStringByKey("s", ""), "v");
    EXPECT_EQ(ZelvoUtils::GetPrefsIntByKey("absent", -3), -3);
    ZelvoUtils::RemovePrefsDataByKey("k");
    EXPECT_EQ(ZelvoUtils::GetPrefsIntByKey("k", 7), 7);
}

// The check also writes: after it the key holds 1, which is why the second call on "a" is false. A
// stored 0 counts as no value, while a stored 4 answers false and is itself overwritten with 1.
TEST_F(ZelvoUtilsTest, IfFirstCheckPrefsIsTrueOnlyForAKeyWithoutValueOrZero) {
    EXPECT_TRUE(ZelvoUtils::IfFirstCheckPrefs("a"));
    EXPECT_FALSE(ZelvoUtils::IfFirstCheckPrefs("a"));
    ZelvoUtils::SavePrefsIntByKeyValue("b", 0);
    EXPECT_TRUE(ZelvoUtils::IfFirstCheckPrefs("b"));
    ZelvoUtils::SavePrefsIntByKeyValue("c", 4);
    EXPECT_FALSE(ZelvoUtils::IfFirstCheckPrefs("c"));
    EXPECT_EQ(ZelvoUtils::GetPrefsIntByKey("c", 0), 1);
}

TEST_F(ZelvoUtilsTest, NewUserForLessThanADayAfterTheFirstLaunch) {
    EXPECT_TRUE(ZelvoUtils::isNewUser()); // nothing stored yet
    const DateTime first(2024, 3, 10, 22, 30, 0);
    LocalClock::Set(first);
    ZelvoUtils::SaveFirstLoginTime();
    EXPECT_EQ(ZelvoUtils::GetPrefsStringByKey(ZVStaticString::FirstTimeString, ""), "3/10/2024 10:30:00 PM");
    LocalClock::Set(first.AddDays(5));
    ZelvoUtils::SaveFirstLoginTime(); // a later launch keeps the first time
    EXPECT_EQ(ZelvoUtils::GetDateTimeFromPrefs(ZVStaticString::FirstTimeString), first);
    // 1439 minutes is one short of a day and 1440 is exactly one, which no longer counts as new.
    // The start at 22:30 puts 1439 minutes on the next calendar date, so elapsed time decides and
    // not the date.
    LocalClock::Set(first.AddMinutes(1439));
    EXPECT_TRUE(ZelvoUtils::isNewUser());
    LocalClock::Set(first.AddMinutes(1440));
    EXPECT_FALSE(ZelvoUtils::isNewUser());
}

// A first-launch text that is no date of the current culture (damaged, or stored under another
// language) reads as the default date with a warning; the launch goes on.
TEST_F(ZelvoUtilsTest, UnparsableStoredDateReadsAsTheDefaultWithAWarning) {
    EXPECT_EQ(ZelvoUtils::GetDateTimeFromPrefs("missing"), DateTime(1990, 1, 1));
    for (const char* text : {"not a date", "2024/3/10 22:30:00"}) {
        ZelvoUtils::SaveCurrTime2PrefsWithStringDate(ZVStaticString::FirstTimeString, text);
        // Empties the log so that only the two reads below are counted.
        TakeWarnings();
        EXPECT_EQ(ZelvoUtils::GetDateTimeFromPrefs(ZVStaticString::FirstTimeString), DateTime(1990, 1, 1))
            << text;
        // The default date lies decades back, so a damaged value makes an old user, whereas a
        // missing one makes a new user.
        EXPECT_FALSE(ZelvoUtils::isNewUser()) << text;
        // One warning for each read: the direct one and the one made by isNewUser.
        EXPECT_EQ(TakeWarnings().size(), 2u) << text;
    }
}

// The four entries are launch 1 false, launch 2 true, launch 2 after the click false, and launch 3
// false.
TEST_F(ZelvoUtilsTest, GamesDotShowsOnlyDuringTheSecondLaunchUntilClicked) {
    std::vector<bool> seen;
    for (int launch = 1; launch <= 3; ++launch) {
        // A relaunch keeps the data folder, so the stored launch count and click carry over.
        if (launch > 1) Relaunch();
        ZelvoUtils::saveLoginCount();
        EXPECT_EQ(ZelvoUtils::isFirstLogin(), launch == 1);
        seen.push_back(ZelvoUtils::canShowGamesNoti());
        if (launch == 2) {
            ZelvoUtils::hasClickNoti();
            seen.push_back(ZelvoUtils::canShowGamesNoti());
        }
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(ZelvoUtils::getLoginCount(), 3);
}

TEST_F(ZelvoUtilsTest, DeviceTests) {
    struct Case {
        const char* model;
        bool iphoneX;
        bool ipad;
    };
    // The iPhone model is found anywhere in the text, as in "Apple iPhone10,6 (GSM)". The iPad
    // test ignores case and outer white space but wants the word at the start, so "My iPad" is
    // refused.
    for (const Case& c :
         {Case{"iPhone11,2", true, false}, Case{"Apple iPhone10,6 (GSM)", true, false},
          Case{"iPhone12,1", false, false}, Case{" iPad8,1 ", false, true}, Case{"\tIPAD mini", false, true},
          Case{"My iPad", false, false}, Case{"", false, false}}) {
        Application::SetDeviceModel(c.model);
        EXPECT_EQ(ZelvoUtils::IsIphoneX(), c.iphoneX) << c.model;
        EXPECT_EQ(ZelvoUtils::isIpad(), c.ipad) << c.model;
    }
    // The model is process-wide, so it is set back for the tests that follow.
    Application::SetDeviceModel("Desktop");
}

// A difference of 1e-6 is already unequal, and the order of the arguments does not matter. No
// fixture is used, because pure arithmetic needs no engine.
TEST(ZelvoUtilsMath, EqualDoubleBoundsAreStrict) {
    EXPECT_TRUE(ZelvoUtils::equalDouble(1.0, 1.0 + 0.5e-6));
    EXPECT_TRUE(ZelvoUtils::equalDouble(1.0 + 0.5e-6, 1.0));
    EXPECT_FALSE(ZelvoUtils::equalDouble(0.0, 1e-6));
    EXPECT_FALSE(ZelvoUtils::equalDouble(1e-6, 0.0));
}

TEST_F(ZelvoUtilsTest, PagesOpenOnlyWhenTheirAddressIsSet) {
    ZelvoUtils::OpenPrivacyURL();
    ZelvoUtils::OpenMoreGames();
    EXPECT_TRUE(Application::OpenedURLs().empty()); // the repository ships no addresses
    EXPECT_EQ(TakeWarnings().size(), 2u);
    ZelvoUtils::OpenUrl("https://example.org/a b");
    ZelvoUtils::OpenUrl("file:///etc/passwd");
    // The web address is passed on with its space unchanged, and the file address is not opened.
    EXPECT_EQ(Application::OpenedURLs(), std::vector<std::string>{"https://example.org/a b"});
}
