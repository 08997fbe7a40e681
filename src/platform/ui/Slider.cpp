/*
 * Converts between a value, its 0..1 fraction of the range and the anchors of the fill and handle.
 * A pointer position becomes a fraction, then a value, and SetValue constrains it, moves the
 * visuals and raises onValueChanged if the result differs.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

KL_REGISTER(Slider, Selectable) {
    t.Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Property("value", &Slider::value, &Slider::SetDataValue);
}

float Slider::Constrain(float v) const {
    // The limits may be set in reverse, but clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp. Infinity of either sign also becomes the lower limit.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValue(float v) {
    float before = value();
    SetValueWithoutNotify(v);
    // Compared after constraining, so dragging on past the end of the range raises no further
    // events.
    if (value() != before) onValueChanged.Invoke(value());
}

void Slider::SetValueWithoutNotify(float v) {
    mValue = Constrain(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Reversed limits work too: from 10 to 0, value 8 gives -2 / -10 = 0.2.
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Constrains the stored value to the current limits and brings the visuals up to date, without
    // an event.
    SetValueWithoutNotify(mValue);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::SetFromPointer(Vector2 p) {
    const RectTransform* area = nullptr;
    // The handle's anchors are fractions of its parent, so measuring the pointer in that same
    // rectangle brings the handle to the pointer. The fill's parent is the second choice and the
    // slider's own rectangle the last.
    if (handleRect && handleRect->gameObject()->Parent())
        area = handleRect->gameObject()->Parent()->GetComponent<RectTransform>();
    if (!area && fillRect && fillRect->gameObject()->Parent())
        area = fillRect->gameObject()->Parent()->GetComponent<RectTransform>();
    Rect r = area ? area->ScreenRect() : RectTransform::ScreenRectOf(gameObject());
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    float span = vertical ? r.height : r.width;
    if (span <= 0) return;
    float t = vertical ? (p.y - r.y) / span : (p.x - r.x) / span;
    // On a right-to-left track starting at 100 and 200 wide, a pointer at 150 gives 0.25 and so
    // 0.75. Positions beyond the track are clamped by SetNormalizedValue.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    // Replaces the coordinate along the sliding direction and keeps the other, so the anchors set
    // across the track survive.
    auto axis = [&](Vector2 v, float x) {
        if (vertical)
            v.y = x;
        else
            v.x = x;
        return v;
    };
    if (RectTransform* fill = fillRect.Get()) {
        // At t 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        fill->SetAnchorMin(axis(fill->anchorMin(), reverse ? 1 - t : 0));
        fill->SetAnchorMax(axis(fill->anchorMax(), reverse ? 1 : t));
    }
    if (RectTransform* handle = handleRect.Get()) {
        float at = reverse ? 1 - t : t;
        // Both anchors meet at one point, so along the track the handle moves without stretching.
        handle->SetAnchorMin(axis(handle->anchorMin(), at));
        handle->SetAnchorMax(axis(handle->anchorMax(), at));
    }
}
