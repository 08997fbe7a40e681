/*
 * Interpolates, steps and compares floats, and handles angles that wrap at 360 degrees.
 */
#pragma once
#include <algorithm>
#include <cmath>

// Scalar helpers in the game's units (degrees for angles).
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1e-6f;

    static float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
    static float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // With a maxDelta of zero or more it cannot overshoot; the last step returns target itself.
    static float MoveTowards(float cur, float target, float maxDelta) {
        if (std::fabs(target - cur) <= maxDelta) return target;
        return cur + (target > cur ? maxDelta : -maxDelta);
    }
    // Angle difference wrapped to [-180, 180].
    static float DeltaAngle(float from, float to) {
        // From 350 to 10, fmod gives -340, and adding 360 turns that into 20, the short way round.
        float d = std::fmod(to - from, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        if (d < -180.0f) d += 360.0f;
        return d;
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static bool Approximately(float a, float b) {
        // The tolerance is absolute up to size 1 and grows beyond it: 0.01 at 1000.
        return std::fabs(a - b) < 1e-5f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
    }
};
