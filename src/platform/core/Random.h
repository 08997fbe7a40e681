#pragma once
#include <cstdint>

// The game's random numbers: one seeded stream on the main thread, so the same seed and the same
// input give the same run (replays). Engine::Init reseeds it with the default seed.
class Random {
public:
    static constexpr uint32_t kDefaultSeed = 20240601u;

    static void InitState(uint32_t seed);
    static uint32_t seed();
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [min, max), like an index range; min when the range is empty.
    static int Range(int min, int max);
    // Uniform in [0, 1].
    static float value();

private:
    static uint32_t Next();
};
