#pragma once
#include "framework/S_MonoSingleton.h"

// Plays the game's sounds and forwards vibration requests, gated by the sound and vibration
// switches.
class AudioManager : public S_MonoSingleton<AudioManager> {
public:
    void SetSoundOn(bool pIsOn);
    void SetVibrateOn(bool pIsOn) { mIsVibrateOn = pIsOn; }

    bool mIsSoundOn = true;
    bool mIsVibrateOn = true;
};
