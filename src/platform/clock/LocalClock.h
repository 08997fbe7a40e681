#pragma once
#include <optional>

#include "platform/clock/DateTime.h"

// The device's local wall clock. Tests (and tools) can pin it to a chosen moment; a pinned
// clock stays where it was set until moved again or released. Thread-safe.
class LocalClock {
public:
    static DateTime Now();
    static DateTime Today() { return Now().Date(); }

    static void Set(const DateTime& now);
    // Back to the system clock.
    static void Release();
    static bool IsSet();
};
