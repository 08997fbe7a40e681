#pragma once
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "ui/BasePanel.h"

class UIToggleSwap;

// The sound and vibration switches (stored in the settings record and applied to the audio
// manager at once) and the privacy page.
class PanelSettings : public BasePanel {
public:
    void OnDestroy() override;

    void OnToggleSound(bool pOn);
    void OnToggleVibrate(bool pOn);
    void OnClickPrivacy();

    Ref<UIToggleSwap> mTglSound;
    Ref<UIToggleSwap> mTglVibrate;

protected:
    void OnOpen() override;

private:
    Event<bool>::Handle mSoundHandle = 0;
    Event<bool>::Handle mVibrateHandle = 0;
};
