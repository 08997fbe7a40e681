#include "platform/ui/Button.h"

#include "platform/core/Reflect.h"

KL_REGISTER(Button, Selectable) {}

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}
