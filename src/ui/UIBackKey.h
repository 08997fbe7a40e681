#pragma once
#include "platform/core/MonoBehaviour.h"

// The back key on the interface canvas (Escape on the desktop): closes the debug or the settings
// panel when one is open, else opens the settings panel over the main panel or during play. The
// result panels keep the key to themselves: they lead on only through their buttons.
class UIBackKey : public MonoBehaviour {
public:
    void Update() override;
    void OnBack();
};
