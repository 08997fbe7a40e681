/*
 * Keeps a control's tint in line with its state. Whatever changes the interactable or pressed flag
 * calls ApplyTint afterwards, and without that call the target graphic would keep its old colour.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

KL_REGISTER(Selectable, MonoBehaviour) {
    t.Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
}

void Selectable::SetInteractable(bool on) {
    mInteractable = on;
    // Switching off in mid-press drops the press, so the control does not look pressed when it is
    // switched on again.
    if (!on) mPressed = false;
    ApplyTint();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyTint();
}

void Selectable::OnDisable() {
    mPressed = false;
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    mPressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    mPressed = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // Disabled wins over pressed. Only the tint is written, so the graphic's own colour is kept.
    g->tint = !mInteractable ? disabledColor : mPressed ? pressedColor : normalColor;
}
