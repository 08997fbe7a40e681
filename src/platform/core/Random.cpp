/*
 * Every draw advances one shared 64-bit state by a single Next() step, so an added or removed call
 * shifts all later values until InitState restarts the stream.
 */
#include "platform/core/Random.h"

namespace {
uint32_t gSeed = Random::kDefaultSeed;
uint64_t gState = Random::kDefaultSeed;
} // namespace

void Random::InitState(uint32_t seed) {
    gSeed = seed;
    gState = seed;
}

uint32_t Random::seed() {
    return gSeed;
}

// splitmix64: small, fast, and the same on every platform (the standard distributions are not).
uint32_t Random::Next() {
    uint64_t z = (gState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

float Random::value() {
    // The divisor is the largest 32-bit value, so 1.0 can be reached.
    return static_cast<float>(static_cast<double>(Next()) / 4294967295.0);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    // An empty range returns without using up a draw.
    if (max <= min) return min;
    return min + static_cast<int>(Next() % static_cast<uint32_t>(max - min));
}
