#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A local calendar date and time of day, to the second, with no time zone attached (the
// device's wall clock). A value type; arithmetic is exact calendar arithmetic.
class DateTime {
public:
    DateTime() = default; // 0001-01-01 00:00:00
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // False for a calendar date that does not exist or a time of day out of range.
    static bool IsValid(int year, int month, int day, int hour, int minute, int second);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int DayOfYear() const; // 1..366
    DayOfWeek WeekDay() const;
    DateTime Date() const; // midnight of the same day

    DateTime AddDays(int days) const;
    DateTime AddHours(int hours) const;
    DateTime AddMinutes(int minutes) const;
    DateTime AddSeconds(int64_t seconds) const;
    // Seconds from `other` to this (negative when this is earlier).
    int64_t SecondsSince(const DateTime& other) const;
    double TotalMinutesSince(const DateTime& other) const { return SecondsSince(other) / 60.0; }

    // Custom patterns: yyyy, MM/M, dd/d, HH/H, hh/h, mm, ss, tt (AM/PM); any other character is
    // written and expected literally.
    std::string Format(std::string_view pattern) const;
    // Strict parse by the same pattern; none when the text does not match or names no real date.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern);

    // Spelled out: the browser toolchain's library has no three-way comparison of time points.
    bool operator==(const DateTime& o) const { return mTime == o.mTime; }
    auto operator<=>(const DateTime& o) const {
        return mTime.time_since_epoch().count() <=> o.mTime.time_since_epoch().count();
    }

private:
    using Seconds = std::chrono::local_seconds;
    explicit DateTime(Seconds t) : mTime(t) {}
    std::chrono::year_month_day Ymd() const;
    std::chrono::hh_mm_ss<std::chrono::seconds> Hms() const;

    Seconds mTime{std::chrono::local_days{std::chrono::year{1} / 1 / 1}.time_since_epoch()};
};
