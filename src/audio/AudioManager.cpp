#include "audio/AudioManager.h"

#include "platform/core/Reflect.h"

KL_REGISTER(AudioManager, MonoBehaviour) {}

void AudioManager::SetSoundOn(bool pIsOn) { mIsSoundOn = pIsOn; }
