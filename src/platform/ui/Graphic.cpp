/*
 * Supplies what drawn elements share: the rectangle they fill, the final colour and the packing of
 * vertices. The two drawing hooks do nothing here, so a subclass overrides just the ones it needs.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/ui/RectTransform.h"

KL_REGISTER(Graphic, MonoBehaviour) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

Rect Graphic::ScreenRect() const {
    return RectTransform::ScreenRectOf(gameObject());
}

void Graphic::Prepare(const Rect&, float) {}

void Graphic::Populate(UiDrawList&, const Rect&, float) {}

Color Graphic::DrawColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

UiVertex Graphic::Vertex(float x, float y, float u, float v, const Color& c) {
    // Clamped first, because a value outside 0..1 would not fit the byte; 0.5 becomes 127.5, which
    // rounds to 128.
    auto byte = [](float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    return {x, y, u, v, byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}
