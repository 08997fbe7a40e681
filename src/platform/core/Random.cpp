#include "platform/core/Random.h"

#include <random>

namespace {

std::mt19937& Generator() {
    static std::mt19937 g{0x6b69636bu};
    return g;
}

} // namespace

void Random::InitState(uint32_t seed) {
    Generator().seed(seed);
}

float Random::Range(float min, float max) {
    if (!(max > min)) return min;
    return std::uniform_real_distribution<float>(min, max)(Generator());
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}
