/*
 * Keeps a button, two signs and the listeners in step: Awake connects the button, a click flips
 * the state through SetIsOn, and OnDestroy disconnects.
 */
#include "ui/UIToggleSwap.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Button.h"

KL_REGISTER(UIToggleSwap, MonoBehaviour) {
    t.Field("mSignOn", &UIToggleSwap::mSignOn).Field("mSignOff", &UIToggleSwap::mSignOff);
    t.Method("OnClick", &UIToggleSwap::OnClick);
}

void UIToggleSwap::Awake() {
    mBtnClick = GetComponent<Button>();
    Button* button = mBtnClick.Get();
    if (!button) return;
    Ref<UIToggleSwap> self(this);
    mClickHandle = button->onClick.Subscribe([self] {
        if (self) self->OnClick();
    });
}

void UIToggleSwap::OnDestroy() {
    if (Button* button = mBtnClick.Get()) button->onClick.Unsubscribe(mClickHandle);
}

void UIToggleSwap::OnClick() {
    SetIsOn(!mIsOn);
}

void UIToggleSwap::SetIsOn(bool pOn) {
    // Stored before the signs and the event, so a listener that reads IsOn gets the new state.
    mIsOn = pOn;
    if (GameObject* on = mSignOn.Get()) on->SetActive(pOn);
    if (GameObject* off = mSignOff.Get()) off->SetActive(!pOn);
    OnSwitch.Invoke(pOn);
}
