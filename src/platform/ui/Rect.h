#pragma once
#include "platform/core/Vector2.h"

// An axis-aligned rectangle: x, y is the bottom-left corner. Screen rectangles are in pixels from
// the bottom-left of the window; local ones in canvas units.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};
