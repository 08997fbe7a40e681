/*
 * Turns linear progress into eased progress: EaseValue clamps its input, then evaluates the
 * formula of the chosen curve, with the bounce in its own helper. No state is kept between calls.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"

namespace {

// Overshoot of the back curves: about 10 % past the end.
constexpr float kBack = 1.70158f;

// Four parabolas that meet at 1: n equals d * d, so the first ends at t = 1 / d with n / (d * d) =
// 1. The later ones dip to 0.75, 0.9375 and 0.984375 before rising back to 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

} // namespace

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
    case Ease::InSine:
        return 1 - std::cos(t * Mathf::PI / 2);
    case Ease::OutSine:
        return std::sin(t * Mathf::PI / 2);
    case Ease::InOutSine:
        return 0.5f * (1 - std::cos(t * Mathf::PI));
    case Ease::InBack:
        return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
        float u = t - 1;
        return 1 + u * u * ((kBack + 1) * u + kBack);
    }
    case Ease::InOutBack: {
        // The halves join at 0.5: for t = 0.5 the first formula gives 2 * 0.25 * 1 and the second
        // 0.5 * (-1 + 2).
        constexpr float c = kBack * 1.525f;
        if (t < 0.5f) return 2 * t * t * ((c + 1) * 2 * t - c);
        float u = 2 * t - 2;
        return 0.5f * (u * u * ((c + 1) * u + c) + 2);
    }
    case Ease::OutBounce:
        return OutBounce(t);
    }
    return t;
}
