/*
 * Adds the listener to the running engine's audio device while it is enabled and removes it when
 * disabled.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Reflect.h"

KL_REGISTER(AudioListener, MonoBehaviour) {}

void AudioListener::OnEnable() {
    if (AudioDevice* d = AudioDevice::Current()) d->AddListener(this);
}

void AudioListener::OnDisable() {
    if (AudioDevice* d = AudioDevice::Current()) d->RemoveListener(this);
}
