/*
 * Draws each human-like quantity from one seeded generator, so the order of calls is part of the
 * result: an extra draw anywhere shifts the ones after it.
 */
#include "bot/HumanStyle.h"

#include <algorithm>
#include <cmath>
#include <iterator>

int HumanStyle::ReactionFrames() {
    // About 0.5 s, rarely under 0.3 s, with a long tail of slow moments.
    const float seconds = std::clamp(std::normal_distribution<float>(0.5f, 0.12f)(mRng), 0.3f, 1.1f);
    return static_cast<int>(std::lround(seconds * 30));
}

float HumanStyle::SearchYaw(int pSearch) {
    static constexpr float kSweep[] = {55, -55, 110, -110, 175, 0};
    constexpr int kSteps = static_cast<int>(std::size(kSweep));
    // The side is drawn again on every sixth search and held in between. With side -1, search 2
    // looks at -110 degrees, give or take 10.
    if (pSearch % kSteps == 0) mSearchSide = Uniform(0, 1) < 0.5f ? -1.0f : 1.0f;
    return kSweep[pSearch % kSteps] * mSearchSide + Uniform(-10, 10);
}

int HumanStyle::GlanceFrames() {
    return static_cast<int>(std::lround(Uniform(0.2f, 0.5f) * 30));
}

float HumanStyle::StepShare(bool pFirstMove) {
    return pFirstMove ? Uniform(0.8f, 1.3f) : Uniform(0.3f, 0.75f);
}

Vector2 HumanStyle::Drift() {
    std::normal_distribution<float> wobble(0, 2.5f);
    return {wobble(mRng), wobble(mRng)};
}

int HumanStyle::ConfirmFrames() {
    return static_cast<int>(std::lround(Uniform(2, 6)));
}

float HumanStyle::ThrowTolerance() {
    return Uniform(1.0f, 2.5f);
}
