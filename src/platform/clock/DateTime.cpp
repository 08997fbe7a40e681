/*
 * Represents a wall-clock time as one count of seconds and converts it to and from calendar fields
 * and text. The getters split the count into whole days and a remainder on each call, so nothing
 * is cached and the additions only have to move the count. Formatting and parsing walk a pattern
 * in runs of equal characters. Parsing checks the fields with IsValid before it builds a value,
 * because the constructor checks nothing itself.
 */
#include "platform/clock/DateTime.h"

#include <fmt/format.h>

using namespace std::chrono;

namespace {

// A day past the end of its month rolls over instead of failing: 2023-02-30 becomes 2023-03-02.
// Callers with untested numbers need IsValid first.
local_days DaysOf(int year, int month, int day) {
    return local_days{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                      std::chrono::day{static_cast<unsigned>(day)}};
}

// Reads 1..maxDigits digits (exactly maxDigits when `exact`); none when there are none.
std::optional<int> ReadNumber(std::string_view text, size_t& pos, size_t maxDigits, bool exact) {
    size_t start = pos;
    int value = 0;
    // The digit cap ends a field where no separator follows, and keeps the value far from
    // overflow. With maxDigits 2, "123" yields 12 and leaves pos on the 3.
    while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    size_t n = pos - start;
    // In exact mode a short field fails, so "7" is no match for a two-digit one. By then pos has
    // already moved past the digits read.
    if (n == 0 || (exact && n != maxDigits)) return std::nullopt;
    return value;
}

// Needs i inside the pattern. The result is at least 1, so loops that step by it always advance:
// in "yyyy-MM" index 0 gives 4 and index 4 gives 1.
size_t RunLength(std::string_view pattern, size_t i) {
    size_t n = 1;
    while (i + n < pattern.size() && pattern[i + n] == pattern[i])
        ++n;
    return n;
}

} // namespace

// Time parts are simply added, so hour 24 lands on midnight of the next day rather than being
// refused.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
    : mTime(DaysOf(year, month, day) + hours{hour} + minutes{minute} + seconds{second}) {}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second) {
    // The plain range tests come first because the chrono types hold narrow values, in which a
    // large int need not survive.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
    // The day limit of 31 above is only coarse; ok() applies month lengths and leap years, so
    // 2024-02-29 passes and 2023-02-29 does not.
    return (std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
            std::chrono::day{static_cast<unsigned>(day)})
        .ok();
}

year_month_day DateTime::Ymd() const {
    // Rounds down rather than toward zero, since counts before 1970 are negative. One second
    // before the epoch must give 1969-12-31, not 1970-01-01.
    return year_month_day{floor<days>(mTime)};
}
hh_mm_ss<seconds> DateTime::Hms() const {
    return hh_mm_ss<seconds>{mTime - floor<days>(mTime)};
}

int DateTime::Year() const {
    return static_cast<int>(Ymd().year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(Ymd().month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(Ymd().day()));
}
int DateTime::Hour() const {
    return static_cast<int>(Hms().hours().count());
}
int DateTime::Minute() const {
    return static_cast<int>(Hms().minutes().count());
}
int DateTime::Second() const {
    return static_cast<int>(Hms().seconds().count());
}

int DateTime::DayOfYear() const {
    local_days first{Ymd().year() / January / 1};
    // The difference from 1 January starts at zero, hence the added one: 1 February is 31 days
    // later and gives 32.
    return static_cast<int>((floor<days>(mTime) - first).count()) + 1;
}

DayOfWeek DateTime::WeekDay() const {
    // The cast works because c_encoding counts from Sunday as 0, the same order as DayOfWeek.
    return static_cast<DayOfWeek>(weekday{floor<days>(mTime)}.c_encoding());
}

DateTime DateTime::Date() const {
    return DateTime(Seconds{floor<days>(mTime)});
}
DateTime DateTime::AddDays(int d) const {
    return DateTime(mTime + days{d});
}
DateTime DateTime::AddHours(int h) const {
    return DateTime(mTime + hours{h});
}
DateTime DateTime::AddMinutes(int m) const {
    return DateTime(mTime + minutes{m});
}
DateTime DateTime::AddSeconds(int64_t s) const {
    return DateTime(mTime + seconds{s});
}
int64_t DateTime::SecondsSince(const DateTime& other) const {
    return (mTime - other.mTime).count();
}

std::string DateTime::Format(std::string_view pattern) const {
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        // For M, d, H and h a run of two or more pads to two digits and a single letter does not.
        // The year, minute, second and AM/PM fields have one form whatever the run length.
        size_t n = RunLength(pattern, i);
        // A 12-hour clock has no zero: hours 0 and 12 both show as 12, and 13 shows as 1.
        int hour12 = Hour() % 12 == 0 ? 12 : Hour() % 12;
        switch (c) {
        case 'y':
            out += fmt::format("{:04}", Year());
            break;
        case 'M':
            out += n >= 2 ? fmt::format("{:02}", Month()) : fmt::format("{}", Month());
            break;
        case 'd':
            out += n >= 2 ? fmt::format("{:02}", Day()) : fmt::format("{}", Day());
            break;
        case 'H':
            out += n >= 2 ? fmt::format("{:02}", Hour()) : fmt::format("{}", Hour());
            break;
        case 'h':
            out += n >= 2 ? fmt::format("{:02}", hour12) : fmt::format("{}", hour12);
            break;
        case 'm':
            out += fmt::format("{:02}", Minute());
            break;
        case 's':
            out += fmt::format("{:02}", Second());
            break;
        case 't':
            out += Hour() < 12 ? "AM" : "PM";
            break;
        default:
            out.append(n, c);
            break;
        }
        i += n;
    }
    return out;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern) {
    // Fields the pattern doesn't mention keep these defaults, so "HH:mm" on "07:30" gives
    // 0001-01-01 07:30:00.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    // Empty means the pattern had no AM/PM field, in which case the hour is taken as a 24-hour
    // value even if it was read by 'h'.
    std::optional<bool> pm;
    size_t pos = 0;
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        size_t n = RunLength(pattern, i);
        // Advancing here, before the switch, lets the cases below use continue. The literal case
        // steps back by n to find its run.
        i += n;
        std::optional<int> v;
        switch (c) {
        case 'y':
            v = ReadNumber(text, pos, 4, true);
            // The zero is only a filler: a failed read leaves v empty, and the test after the
            // switch then rejects the text.
            year = v.value_or(0);
            break;
        case 'M':
            // A single letter accepts one or two digits, a longer run demands two. "M" takes both
            // "3" and "12", while "MM" refuses "3".
            v = ReadNumber(text, pos, 2, n >= 2);
            month = v.value_or(0);
            break;
        case 'd':
            v = ReadNumber(text, pos, 2, n >= 2);
            day = v.value_or(0);
            break;
        case 'H':
        case 'h':
            v = ReadNumber(text, pos, 2, n >= 2);
            hour = v.value_or(0);
            break;
        case 'm':
            v = ReadNumber(text, pos, 2, true);
            minute = v.value_or(0);
            break;
        case 's':
            v = ReadNumber(text, pos, 2, true);
            second = v.value_or(0);
            break;
        case 't': {
            // pos grows only by characters already matched, so it never passes the end and substr
            // cannot throw. Near the end the piece is merely short and fails the comparison.
            std::string_view rest = text.substr(pos, 2);
            if (rest != "AM" && rest != "PM") return std::nullopt;
            pm = rest == "PM";
            pos += 2;
            continue;
        }
        default:
            if (text.substr(pos, n) != std::string_view(pattern.data() + i - n, n)) return std::nullopt;
            pos += n;
            continue;
        }
        if (!v) return std::nullopt;
    }
    // Text left over after the pattern ends is a mismatch.
    if (pos != text.size()) return std::nullopt;
    if (pm) {
        if (hour < 1 || hour > 12) return std::nullopt;
        // The remainder turns 12 into 0 before the afternoon offset: 12 AM gives 0, 12 PM gives 12
        // and 3 PM gives 15.
        hour = hour % 12 + (*pm ? 12 : 0);
    }
    if (!IsValid(year, month, day, hour, minute, second)) return std::nullopt;
    return DateTime(year, month, day, hour, minute, second);
}
