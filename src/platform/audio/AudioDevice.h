#pragma once
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerOutput.h"
#include "platform/core/EngineModule.h"
#include "platform/core/Ref.h"

class AudioListener;
class AudioSource;
class GameObject;

// The engine's audio: every sounding clip is a voice owned here, advanced after the frame's
// updates by the real time scaled by the world's time scale (unless its source ignores it), ended when its
// clip runs out and wrapped when it loops. In a window the voices also play through SDL2_mixer (falling back
// to the silent dummy driver when no device opens); headless runs open nothing and behave the same, silently.
// The device opens on a worker thread so the first frames need not wait for the sound card's probe; voices
// started before it is ready join it when it is (looping ones, and others still near their start). Main
// thread only.
class AudioDevice : public EngineModule {
public:
    // What was started, for tests and tools; oldest first, the last kPlayedKept entries. The
    // clip's path and the source's name are read when asked (empty once the clip or the object
    // has gone), so a voice starting copies no text.
    struct PlayedClip {
        std::string clip;   // resource path of the clip (empty for clips made in code)
        std::string source; // name of the source's object
        float volume = 1;   // source volume × volume scale when it started
        bool loop = false;
        bool oneShot = false;
    };
    static constexpr size_t kPlayedKept = 4096;

    // The module of the running engine; null outside a run.
    static AudioDevice* Current();
    static std::vector<PlayedClip> Played();
    static void ClearPlayed();

    AudioDevice();
    ~AudioDevice() override;
    void Init() override;
    void Shutdown() override;
    void AfterUpdate(float dt, float unscaledDt) override;

    // Voices belong to a source; ids are never reused within a run (0 means none).
    uint64_t StartVoice(AudioSource& source, const std::shared_ptr<AudioClip>& clip, bool loop,
                        float volumeScale, bool oneShot);
    void StopVoice(uint64_t id);
    void StopVoices(const AudioSource& source);
    void HoldVoices(const AudioSource& source, bool held);
    bool IsSounding(const AudioSource& source) const;
    // Play position of a voice in seconds; 0 when it has ended.
    float VoicePosition(uint64_t id) const;
    size_t VoiceCount() const { return mVoices.size(); }
    // True while a mixer device (real or dummy) takes the voices.
    bool hasOutput() const { return mOutput != nullptr; }
    // True while a mixer channel plays the voice.
    bool VoiceAudible(uint64_t id) const;

    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);

private:
    struct Voice {
        uint64_t id = 0;
        Ref<AudioSource> source;
        std::shared_ptr<AudioClip> clip;
        double position = 0;
        float volumeScale = 1;
        bool loop = false;
        bool held = false; // paused by its source
        bool followsWorld = true;
        int channel = -1; // mixer channel, -1 without output
    };

    void EndVoice(size_t index, bool natural);
    // Takes the device once its worker has opened it.
    void AttachOutputWhenOpen();
    void StartOnOutput(Voice& v);
    void ApplyListenerPause();
    void UpdateOutputGains();
    // Loudness 0..1 and pan -1..1 of a voice as the listener hears it.
    void Hearing(const Voice& v, float& gain, float& pan) const;

    std::vector<Voice> mVoices;
    std::vector<Ref<AudioListener>> mListeners;
    struct PlayedEntry {
        std::weak_ptr<AudioClip> clip;
        Ref<GameObject> source;
        float volume = 1;
        bool loop = false;
        bool oneShot = false;
    };
    void Record(const PlayedEntry& entry);
    std::vector<PlayedEntry> mPlayed; // a ring once full, mPlayedNext its oldest entry
    size_t mPlayedNext = 0;
    std::unique_ptr<MixerOutput> mOutput;
    std::future<MixerOutput::Opened> mOpening;
    bool mOutputPaused = false;
    uint64_t mNextVoice = 1;
};
