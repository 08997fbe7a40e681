/*
 * Keeps the list of playing voices and moves each one along by its own clock, whether or not a
 * real output exists, so sounds end on time in a headless run or while the device is still
 * opening. Init starts the opening in the background; AfterUpdate polls for it, and once it is
 * there the voices are started on it and kept in step with pause, time scale, volume and listener
 * position. A voice is silenced either by its own hold or by the listener's pause, and the two are
 * combined whenever the output is told.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"

namespace {

// How long ending the engine waits for a sound device still being opened.
constexpr std::chrono::milliseconds kShutdownGrace{1000};

} // namespace

AudioDevice::AudioDevice() = default;
AudioDevice::~AudioDevice() = default;

AudioDevice* AudioDevice::Current() {
    Engine& e = Engine::Get();
    return e.initialized() ? e.GetModule<AudioDevice>() : nullptr;
}

std::vector<AudioDevice::PlayedClip> AudioDevice::Played() {
    AudioDevice* d = Current();
    if (!d) return {};
    std::vector<PlayedClip> out;
    out.reserve(d->mPlayed.size());
    for (size_t i = 0; i < d->mPlayed.size(); ++i) {
        // Until the ring is full mPlayedNext is 0; after that it marks the oldest entry. With 4
        // entries and mPlayedNext 1 the order is 1, 2, 3, 0, so the result runs from oldest to
        // newest.
        const PlayedEntry& e = d->mPlayed[(d->mPlayedNext + i) % d->mPlayed.size()];
        std::shared_ptr<AudioClip> clip = e.clip.lock();
        GameObject* source = e.source.Get();
        out.push_back({clip ? clip->path : "", source ? source->name : "", e.volume, e.loop, e.oneShot});
    }
    return out;
}

void AudioDevice::ClearPlayed() {
    AudioDevice* d = Current();
    if (!d) return;
    d->mPlayed.clear();
    d->mPlayedNext = 0;
}

// Fills up to kPlayedKept entries, then overwrites the oldest one.
void AudioDevice::Record(const PlayedEntry& entry) {
    if (mPlayed.capacity() < kPlayedKept) mPlayed.reserve(kPlayedKept);
    if (mPlayed.size() < kPlayedKept) {
        mPlayed.push_back(entry);
        return;
    }
    mPlayed[mPlayedNext] = entry;
    mPlayedNext = (mPlayedNext + 1) % kPlayedKept;
}

void AudioDevice::Init() {
    // A new run starts unpaused at full volume, like a fresh launch.
    AudioListener::pause = false;
    AudioListener::volume = 1.0f;
    mOutputPaused = false;
    if (!Engine::Get().headless()) mOpening = MixerOutput::OpenInBackground();
}

void AudioDevice::Shutdown() {
    // A sound server that does not answer would hold the quit for its whole time-out.
    if (mOpening.valid() && mOpening.wait_for(kShutdownGrace) != std::future_status::ready) {
        Debug::LogWarning("Audio: the sound device is still opening; the game ends without it");
        MixerOutput::Abandon(std::move(mOpening));
    }
    // Collects a device that finished opening during the wait, so that it is released with the
    // rest below.
    AttachOutputWhenOpen();
    mVoices.clear();
    mListeners.clear();
    mOutput.reset();
}

namespace {

// A voice that missed the device's opening joins it only this close to its start.
constexpr double kLateJoin = 0.3;

} // namespace

void AudioDevice::AttachOutputWhenOpen() {
    // The zero wait only polls, so a frame never blocks here. Taking the result with get() makes
    // the future invalid, so the rest runs once per opening.
    if (!mOpening.valid() || mOpening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    MixerOutput::Opened opened = mOpening.get();
    if (!opened.warning.empty()) Debug::LogWarning("{}", opened.warning);
    if (!opened.error.empty()) Debug::LogError("{}", opened.error);
    if (!opened.info.empty()) Debug::Log("{}", opened.info);
    mOutput = std::move(opened.output);
    if (!mOutput) return;
    // The voices below start with the current pause already applied; noting it here keeps
    // ApplyListenerPause from sending it again.
    mOutputPaused = AudioListener::pause;
    for (Voice& v : mVoices) {
        // Start takes no position, so a voice joins from the beginning of its clip. A one-shot 0.2
        // s in still joins; one 0.5 s in stays silent and just runs out its time.
        if (v.source && (v.loop || v.position < kLateJoin)) StartOnOutput(v);
    }
}

void AudioDevice::StartOnOutput(Voice& v) {
    float gain = 0, pan = 0;
    Hearing(v, gain, pan);
    v.channel = mOutput->Start(v.clip, v.loop, gain, pan, v.held || AudioListener::pause, v.followsWorld);
}

bool AudioDevice::VoiceAudible(uint64_t id) const {
    for (const Voice& v : mVoices) {
        if (v.id == id) return mOutput && v.channel >= 0;
    }
    return false;
}

uint64_t AudioDevice::StartVoice(AudioSource& source, const std::shared_ptr<AudioClip>& clip, bool loop,
                                 float volumeScale, bool oneShot) {
    // An id of 0 tells the caller that no voice was started.
    if (!clip) return 0;
    Voice v;
    v.id = mNextVoice++;
    v.source = &source;
    v.clip = clip;
    v.loop = loop;
    v.volumeScale = volumeScale;
    v.followsWorld = !source.ignoreTimeScale;
    if (mOutput) StartOnOutput(v);
    Debug::LogDebug("Audio: starts '{}' on '{}'", clip->path, source.gameObject()->name);
    mVoices.push_back(std::move(v));
    Record({clip, Ref<GameObject>(source.gameObject()), source.volume * volumeScale, loop, oneShot});
    return mVoices.back().id;
}

// Erasing shifts the later voices down, so callers either walk the list backwards or stop after
// this call. `natural` means the clip reached its end by the clock here, not that it was cut off.
void AudioDevice::EndVoice(size_t index, bool natural) {
    Voice& v = mVoices[index];
    if (mOutput && v.channel >= 0) {
        if (natural) {
            mOutput->Release(v.channel);
        } else {
            mOutput->Halt(v.channel);
        }
    }
    mVoices.erase(mVoices.begin() + static_cast<std::ptrdiff_t>(index));
}

void AudioDevice::StopVoice(uint64_t id) {
    for (size_t i = 0; i < mVoices.size(); ++i) {
        if (mVoices[i].id == id) return EndVoice(i, false);
    }
}

void AudioDevice::StopVoices(const AudioSource& source) {
    for (size_t i = mVoices.size(); i-- > 0;) {
        if (mVoices[i].source == &source) EndVoice(i, false);
    }
}

void AudioDevice::HoldVoices(const AudioSource& source, bool held) {
    for (Voice& v : mVoices) {
        if (v.source != &source || v.held == held) continue;
        v.held = held;
        // Letting go of a hold while the listener is paused must leave the channel paused.
        if (mOutput) mOutput->SetPaused(v.channel, held || AudioListener::pause);
    }
}

// Goes by the voice list, so a voice counts even without an output or during the listener's pause.
bool AudioDevice::IsSounding(const AudioSource& source) const {
    return std::any_of(mVoices.begin(), mVoices.end(),
                       [&](const Voice& v) { return v.source == &source && !v.held; });
}

float AudioDevice::VoicePosition(uint64_t id) const {
    for (const Voice& v : mVoices) {
        if (v.id == id) return static_cast<float>(v.position);
    }
    return 0;
}

void AudioDevice::AddListener(AudioListener* listener) {
    mListeners.emplace_back(listener);
}

void AudioDevice::RemoveListener(AudioListener* listener) {
    std::erase_if(mListeners, [listener](const Ref<AudioListener>& l) { return !l || l.Get() == listener; });
}

void AudioDevice::ApplyListenerPause() {
    // Without an output nothing is noted; AttachOutputWhenOpen takes over the pause state later.
    if (!mOutput || mOutputPaused == AudioListener::pause) return;
    mOutputPaused = AudioListener::pause;
    for (const Voice& v : mVoices)
        mOutput->SetPaused(v.channel, v.held || mOutputPaused);
}

void AudioDevice::AfterUpdate(float, float unscaledDt) {
    AttachOutputWhenOpen();
    ApplyListenerPause();
    if (AudioListener::pause) return;
    // A negative time scale counts as 0, so positions never run backwards.
    const float world = std::max(Time::timeScale, 0.0f);
    if (mOutput) mOutput->SetWorldRate(world);
    for (size_t i = mVoices.size(); i-- > 0;) {
        Voice& v = mVoices[i];
        if (!v.source) {
            EndVoice(i, false);
            continue;
        }
        if (v.held) continue;
        // At time scale 0.2 a real frame of 0.02 s moves a world voice by 0.004 s, but one that
        // ignores the time scale by the full 0.02 s.
        v.position += unscaledDt * (v.followsWorld ? world : 1.0f);
        double length = v.clip->length();
        if (v.position < length) continue;
        // Keeps the overshoot, so a 1.2 s loop at 1.25 goes on from 0.05. An empty clip cannot
        // loop, as fmod by 0 gives no number; its voice ends instead.
        if (v.loop && length > 0) {
            v.position = std::fmod(v.position, length);
        } else {
            EndVoice(i, true);
        }
    }
    UpdateOutputGains();
}

void AudioDevice::UpdateOutputGains() {
    if (!mOutput) return;
    for (const Voice& v : mVoices) {
        float gain = 0, pan = 0;
        Hearing(v, gain, pan);
        mOutput->SetGain(v.channel, gain, pan);
    }
    mOutput->Collect();
}

void AudioDevice::Hearing(const Voice& v, float& gain, float& pan) const {
    const AudioSource* s = v.source.Get();
    pan = 0;
    gain = s ? s->volume * v.volumeScale * AudioListener::volume : 0.0f;
    if (!s || s->spatialBlend <= 0) return;
    // The first enabled listener in order of adding is the one that hears; with none, the sound
    // keeps its flat gain and centre pan.
    auto listener = std::find_if(mListeners.begin(), mListeners.end(),
                                 [](const Ref<AudioListener>& l) { return l && l->isActiveAndEnabled(); });
    if (listener == mListeners.end()) return;
    const Transform* ears = (*listener)->transform();
    Vector3 offset = s->transform()->position() - ears->position();
    // The floor keeps minD / distance from dividing by 0, and raising maxDistance to at least minD
    // keeps the clamp's bounds in order.
    float minD = std::max(s->minDistance, 0.01f);
    float distance = std::clamp(offset.magnitude(), minD, std::max(s->maxDistance, minD));
    float blend = Mathf::Clamp01(s->spatialBlend);
    // With minD 2 and distance 8 the gain falls to 0.25 at full blend and to 0.625 at half. Beyond
    // maxDistance it stops falling but does not drop to 0.
    gain *= Mathf::Lerp(1.0f, minD / distance, blend);
    // Gives 1 for a source straight to the right and -1 to the left at full blend; a source at the
    // ears has no direction and stays centred.
    if (offset.magnitude() > 1e-4f) pan = Vector3::Dot(offset.normalized(), ears->right()) * blend;
}

namespace {

[[maybe_unused]] const bool kRegistered = [] {
    Engine::RegisterModule(60, [] { return std::make_unique<AudioDevice>(); });
    return true;
}();

} // namespace
