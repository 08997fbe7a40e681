#pragma once
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

// An on/off control flipped by a click. `graphic` (a check mark) is shown only while on.
class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return mIsOn; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    // Data loading: the value only; the graphic follows when the toggle is enabled.
    void SetDataIsOn(bool on) { mIsOn = on; }

    void OnEnable() override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    void ShowGraphic();
    bool mIsOn = true;
};
