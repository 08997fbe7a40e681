/*
 * Turns a source's calls into voices on the running AudioDevice, which does the playing. The
 * source keeps just the id of its main voice, so Play can replace that voice and time can ask
 * where it is; one-shots are reached through the source itself. Without a running device these
 * calls do nothing and the queries answer false or 0.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Reflect.h"

KL_REGISTER(AudioSource, MonoBehaviour) {
    t.Field("clip", &AudioSource::clip);
    t.Field("loop", &AudioSource::loop);
    t.Field("volume", &AudioSource::volume).Range(0, 1);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("spatialBlend", &AudioSource::spatialBlend).Range(0, 1);
    t.Field("minDistance", &AudioSource::minDistance).Min(0);
    t.Field("maxDistance", &AudioSource::maxDistance).Min(0);
    t.Field("ignoreTimeScale", &AudioSource::ignoreTimeScale);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    mMainVoice = 0;
    if (AudioDevice* d = AudioDevice::Current()) d->StopVoices(*this);
}

// The old voice is stopped before the clip is looked at, so Play with an empty clip still ends
// what played. One-shots carry on, as their ids are not mMainVoice.
void AudioSource::Play() {
    AudioDevice* d = AudioDevice::Current();
    if (!d || !isActiveAndEnabled()) return;
    if (mMainVoice) d->StopVoice(mMainVoice);
    mMainVoice = d->StartVoice(*this, clip, loop, 1.0f, false);
}

void AudioSource::Stop() {
    mMainVoice = 0;
    if (AudioDevice* d = AudioDevice::Current()) d->StopVoices(*this);
}

void AudioSource::Pause() {
    if (AudioDevice* d = AudioDevice::Current()) d->HoldVoices(*this, true);
}

void AudioSource::UnPause() {
    if (AudioDevice* d = AudioDevice::Current()) d->HoldVoices(*this, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    AudioDevice* d = AudioDevice::Current();
    if (!d || !oneShot || !isActiveAndEnabled()) return;
    d->StartVoice(*this, oneShot, false, volumeScale, true);
}

bool AudioSource::isPlaying() const {
    AudioDevice* d = AudioDevice::Current();
    return d && d->IsSounding(*this);
}

// mMainVoice may outlast its voice; ids are not reused, so an old one reads 0.
float AudioSource::time() const {
    AudioDevice* d = AudioDevice::Current();
    return d && mMainVoice ? d->VoicePosition(mMainVoice) : 0.0f;
}
