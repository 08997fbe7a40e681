/*
 * Checks calendar arithmetic on DateTime, the text form each culture gives a date and time, and
 * the static settings for culture and clock. Formatting is tested by parsing its own output back,
 * then against fixed strings, so that a matching mistake in both directions still shows. A pinned
 * culture or clock would carry over into later tests, so the tests that pin one release it before
 * they end.
 */
#include <gtest/gtest.h>

#include "platform/clock/CultureInfo.h"
#include "platform/clock/DateTime.h"
#include "platform/clock/LocalClock.h"

TEST(ClockDateTime, CalendarFacts) {
    EXPECT_EQ(DateTime(2024, 1, 1).DayOfYear(), 1);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366); // leap year
    EXPECT_EQ(DateTime(2023, 12, 31).DayOfYear(), 365);
    EXPECT_EQ(DateTime(2024, 7, 1).WeekDay(), DayOfWeek::Monday);
    // 2024 has a 29 February, so 23:00 on the 28th plus two hours lands there and not on 1 March.
    EXPECT_EQ(DateTime(2024, 2, 28, 23, 0).AddHours(2), DateTime(2024, 2, 29, 1, 0));
    EXPECT_EQ(DateTime(2023, 12, 31, 20, 40).AddDays(1), DateTime(2024, 1, 1, 20, 40));
    EXPECT_EQ(DateTime(2024, 3, 2, 5, 59).Date(), DateTime(2024, 3, 2));
    EXPECT_EQ(DateTime(2024, 3, 2, 0, 1).SecondsSince(DateTime(2024, 3, 1, 23, 59)), 120);
}

TEST(ClockCulture, GeneralFormRoundTripsInEveryCulture) {
    const DateTime samples[] = {DateTime(2024, 1, 5, 0, 7, 9), DateTime(2024, 11, 25, 12, 0, 0),
                                DateTime(1999, 12, 31, 23, 59, 59)};
    for (const char* name : {"en-US", "en-GB", "zh-CN", "zh-TW", "ja-JP", "de-DE", "fr-FR", ""}) {
        CultureInfo c = CultureInfo::Get(name);
        for (const DateTime& t : samples) {
            std::string text = c.FormatGeneral(t);
            EXPECT_EQ(c.ParseGeneral(text), t) << name << " " << text;
        }
    }
    // In the 12-hour form hour 0 is written as 12 AM and hour 13 as 1 PM, while de-DE keeps 13 and
    // pads day and month to two digits.
    EXPECT_EQ(CultureInfo::Get("en-US").FormatGeneral(DateTime(2024, 1, 5, 0, 7, 9)), "1/5/2024 12:07:09 AM");
    EXPECT_EQ(CultureInfo::Get("en-US").FormatGeneral(DateTime(2024, 1, 5, 13, 7, 9)), "1/5/2024 1:07:09 PM");
    EXPECT_EQ(CultureInfo::Get("de-DE").FormatGeneral(DateTime(2024, 1, 5, 13, 7, 9)), "05.01.2024 13:07:09");
}

TEST(ClockCulture, ParseRefusesWhatIsNotARealDateOfTheCulture) {
    CultureInfo us = CultureInfo::Get("en-US");
    // Among these are 30 February, a month 13, an hour 13 beside PM, a missing PM, text after a
    // valid value and the German form; parsing must use up the whole text.
    for (const char* bad :
         {"", "garbage", "2/30/2024 1:00:00 PM", "13/1/2024 1:00:00 PM", "1/5/2024 13:07:09 PM",
          "1/5/2024 1:07:09", "1/5/2024 1:07:09 PM extra", "05.01.2024 13:07:09"}) {
        EXPECT_FALSE(us.ParseGeneral(bad).has_value()) << bad;
    }
    EXPECT_FALSE(CultureInfo::Get("de-DE").ParseGeneral("1/5/2024 1:07:09 PM").has_value());
}

TEST(ClockCulture, FollowsTheSystemLanguageUnlessPinned) {
    EXPECT_EQ(CultureInfo::ForLanguage(SystemLanguage::ChineseSimplified).Name(), "zh-CN");
    EXPECT_EQ(CultureInfo::ForLanguage(SystemLanguage::Korean).Name(), "");
    CultureInfo::SetCurrent("de-DE");
    EXPECT_EQ(CultureInfo::CurrentCulture().Name(), "de-DE");
    CultureInfo::ResetCurrent();
}

TEST(ClockLocal, CanBePinnedAndReleased) {
    LocalClock::Set(DateTime(2030, 6, 1, 8, 30));
    EXPECT_EQ(LocalClock::Now(), DateTime(2030, 6, 1, 8, 30));
    EXPECT_EQ(LocalClock::Today(), DateTime(2030, 6, 1));
    LocalClock::Release();
    EXPECT_FALSE(LocalClock::IsSet());
    EXPECT_GT(LocalClock::Now().Year(), 2020);
}
