/*
 * Carries one stored bool both ways: Start copies it into the toggle on the same object, and each
 * later change goes back under the same key.
 */
#include "ui/ToggleCell.h"

#include "flow/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Toggle.h"

KL_REGISTER(ToggleCell, MonoBehaviour) {
    t.Field("myToggleKey", &ToggleCell::myToggleKey);
}

void ToggleCell::Start() {
    mToggle = GetComponent<Toggle>();
    Toggle* toggle = mToggle.Get();
    if (!toggle) return;
    toggle->SetIsOn(Settings::Instance()->GetBool(myToggleKey)); // before connecting: no write back
    // The Ref turns false once this cell is destroyed, so a late change is dropped.
    Ref<ToggleCell> self(this);
    toggle->onValueChanged.Subscribe([self](bool on) {
        if (self) self->OnValueChanged(on);
    });
}

void ToggleCell::OnValueChanged(bool pIsOn) {
    Settings::Instance()->SetBool(myToggleKey, pIsOn);
}
