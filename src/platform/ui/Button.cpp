/*
 * Exposes the button's click calls to data, checks them on waking and runs them on a click. Code
 * listeners on onClick go first, then the data calls in list order through SendMessage; a call
 * whose target is gone is skipped in both steps.
 */
#include "platform/ui/Button.h"

#include "platform/core/Debug.h"
#include "platform/core/Reflect.h"
#include "platform/core/TypeRegistry.h"

KL_REGISTER(ButtonCall, Reflected) {
    t.Field("target", &ButtonCall::target)
        .Field("method", &ButtonCall::method)
        .Field("argument", &ButtonCall::argument);
}

KL_REGISTER(Button, Selectable) {
    t.Field("onClickCalls", &Button::onClickCalls);
}

namespace {

bool HasMethod(const GameObject& go, const std::string& method) {
    for (const auto& c : go.Components()) {
        const TypeInfo* info = TypeRegistry::Get().TypeOf(*c);
        // Components without type info are passed over and the search goes on.
        if (info && info->FindMethod(method)) return true;
    }
    return false;
}

} // namespace

void Button::Awake() {
    Selectable::Awake();
    for (const ButtonCall& call : onClickCalls) {
        GameObject* target = call.target.Get();
        if (target && !HasMethod(*target, call.method))
            Debug::LogError("Button '{}': no component of '{}' has the method '{}'", name(), target->name,
                            call.method);
    }
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    // A listener may destroy this button, so the reference is tested before the member
    // onClickCalls is read.
    Ref<Button> self(this);
    onClick.Invoke();
    if (!self) return;
    const std::vector<ButtonCall> calls = onClickCalls; // a call may destroy the button
    for (const ButtonCall& call : calls) {
        if (GameObject* target = call.target.Get()) target->SendMessage(call.method, call.argument);
    }
}
