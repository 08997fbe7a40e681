#pragma once
#include "platform/core/Event.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class Button;
class GameObject;

// A two-state switch drawn as a button with a sign for on and one for off. Every set of IsOn
// (also to the same value) shows the matching sign and raises OnSwitch with the state.
class UIToggleSwap : public MonoBehaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    bool IsOn() const { return mIsOn; }
    void SetIsOn(bool pOn);
    void OnClick();

    Event<bool> OnSwitch;
    Ref<GameObject> mSignOn;
    Ref<GameObject> mSignOff;
    Ref<Button> mBtnClick;
    bool mIsOn = false;

private:
    Event<>::Handle mClickHandle = 0;
};
