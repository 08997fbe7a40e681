#pragma once
#include "flow/SettingKey.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class Toggle;

// A debug toggle bound to a bool of the settings record: shows the stored value when it starts
// and stores every change (saved at once).
class ToggleCell : public MonoBehaviour {
public:
    void Start() override;
    void OnValueChanged(bool pIsOn);

    SettingKey myToggleKey = SettingKey::Toggle_Sound;
    Ref<Toggle> mToggle;
};
