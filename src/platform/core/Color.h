/*
 * A plain colour value with a clamped blend and a few named constants.
 */
#pragma once

// Linear RGBA colour, components 0..1.
struct Color {
    // A default colour is opaque white, not transparent black.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float pr, float pg, float pb, float pa = 1) : r(pr), g(pg), b(pb), a(pa) {}
    // Compares floats exactly, so a blended colour may differ from one written by hand.
    bool operator==(const Color&) const = default;
    static Color Lerp(const Color& x, const Color& y, float t) {
        // Clamping stops overshoot: 1.5 returns y, and 0.25 from black to white gives 0.25 in r, g
        // and b.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }
};
