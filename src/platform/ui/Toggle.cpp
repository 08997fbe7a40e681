/*
 * Keeps the on/off state and the graphic's enabled flag in step. SetIsOn updates both before
 * raising the event, so listeners see the new state, and setting the current value again raises
 * nothing.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/Reflect.h"

KL_REGISTER(Toggle, Selectable) {
    t.Field("graphic", &Toggle::graphic).Property("isOn", &Toggle::isOn, &Toggle::SetDataIsOn);
}

void Toggle::SetIsOn(bool on) {
    if (on == mIsOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    mIsOn = on;
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!mIsOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(mIsOn);
}
