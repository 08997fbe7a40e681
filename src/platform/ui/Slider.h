#pragma once
#include "platform/core/EnumTable.h"
#include "platform/core/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

KL_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

// A value between minValue and maxValue (whole numbers only when wholeNumbers), set by code or
// by pressing and dragging along the slider. The fill rectangle's far anchor and the handle's
// anchors follow the value; the pointer maps onto the handle's (else the fill's) parent
// rectangle, else the slider's own.
class Slider : public Selectable {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return Constrain(mValue); }
    // Clamps and snaps; raises onValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    // Data loading: the raw value, constrained once every field is read.
    void SetDataValue(float v) { mValue = v; }

    void OnEnable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    float Constrain(float v) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 position);
    float mValue = 0;
};
