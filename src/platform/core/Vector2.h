/*
 * Plain inline arithmetic on a pair of floats: the operators return a new value, and only the
 * compound assignments change the object they are called on.
 */
#pragma once
#include <cmath>

// Two floats: a screen point, or a range (x = lower, y = upper).
struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float px, float py) : x(px), y(py) {}

    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares both floats exactly, with no tolerance, so points reached by different arithmetic
    // may differ in the last bit and compare unequal.
    bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 zero() { return {0, 0}; }
    static Vector2 one() { return {1, 1}; }
};
