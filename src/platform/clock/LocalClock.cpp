/*
 * Returns the system's local time unless a moment has been pinned. One mutex guards the pin, and
 * the system clock is read after the lock is released.
 */
#include "platform/clock/LocalClock.h"

#include <ctime>
#include <mutex>

namespace {

std::mutex gMutex;
std::optional<DateTime> gPinned;

DateTime SystemNow() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // The tm year counts from 1900 and its month from 0. A leap second of 60 is held at 59, as
    // DateTime would carry it into the next minute.
    return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                    local.tm_sec > 59 ? 59 : local.tm_sec);
}

} // namespace

DateTime LocalClock::Now() {
    {
        std::lock_guard lock(gMutex);
        if (gPinned) return *gPinned;
    }
    return SystemNow();
}

void LocalClock::Set(const DateTime& now) {
    std::lock_guard lock(gMutex);
    gPinned = now;
}

void LocalClock::Release() {
    std::lock_guard lock(gMutex);
    gPinned.reset();
}

bool LocalClock::IsSet() {
    std::lock_guard lock(gMutex);
    return gPinned.has_value();
}
