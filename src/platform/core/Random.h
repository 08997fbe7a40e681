#pragma once
#include <cstdint>

// The game's random numbers: one seeded generator, so a headless run with the same input plays
// out the same every time. Main thread.
class Random {
public:
    static void InitState(uint32_t seed);
    // Uniform in [min, max] (float) or [min, max) (int, as a die roll: Range(0, 6)).
    static float Range(float min, float max);
    static int Range(int min, int max);
};
