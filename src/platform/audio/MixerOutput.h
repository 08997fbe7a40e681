#pragma once
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Limiter.h"
#include "platform/audio/VoiceMixer.h"

// The speakers, through SDL2_mixer's device: one channel of our voice mixer per voice of the
// audio device, read at the world's time scale where the voice follows it, mixed with headroom
// and through a peak limiter, so the output never reaches full scale. Both run in the mixer's
// post-mix step on the audio thread. Channels are handed out here only, so a channel the device
// still counts as its own is never given to another voice. Main thread only.
class MixerOutput {
public:
    static constexpr int kChannels = VoiceMixer::kVoices;

    // What opening the device gave: the output (null when not even the dummy driver opened)
    // and the lines to log about it.
    struct Opened {
        std::unique_ptr<MixerOutput> output;
        std::string warning, error, info;
    };
    // Opens the default device, or SDL's silent dummy driver when none opens; null (with an
    // error line) when even that fails.
    static std::unique_ptr<MixerOutput> Open();
    // The same on a worker thread, logging nothing: probing the sound card can take a tenth of
    // a second, and the game need not wait for it. Touch no other mixer call until it is done.
    static std::future<Opened> OpenInBackground();
    // Leaves an opening that has not finished to end on its own (a sound server that does not
    // answer holds it for its whole time-out): the next OpenInBackground waits for it on its
    // worker, before its own probe, and closes what it opened.
    static void Abandon(std::future<Opened> opening);
    // Closes what abandoned openings opened once they have ended; false while one still runs,
    // when SDL must not be shut down under it.
    static bool SettleAbandoned();
    ~MixerOutput();

    // Starts a clip on a free channel at gain 0..1 and pan -1..1; -1 when all are busy. A voice
    // that follows the world plays at the rate SetWorldRate gives.
    int Start(const std::shared_ptr<AudioClip>& clip, bool loop, float gain, float pan, bool paused,
              bool followsWorld);
    void SetPaused(int channel, bool paused);
    void SetGain(int channel, float gain, float pan);
    // Stops a channel now and frees it.
    void Halt(int channel);
    // The voice ran out: the channel is freed once the mixer has played its last samples.
    void Release(int channel);
    // Frees drained channels (and with them the clips they held).
    void Collect();
    // The world's time scale (1 normal, below 1 slowed, 0 held).
    void SetWorldRate(float rate) { mMixer->SetWorldRate(rate); }
    const char* driverName() const;

private:
    struct Channel {
        bool used = false;
        bool draining = false;
        std::shared_ptr<AudioClip> clip; // keeps the samples the mixer reads
        int volume = -1;
        int left = 255;
        int right = 255;
    };
    // What the audio thread runs over the device's buffer.
    struct PostMix {
        VoiceMixer* mixer = nullptr;
        Limiter* limiter = nullptr;
    };

    MixerOutput() = default;
    void AttachMixer();
    static void RunPostMix(void* data, uint8_t* stream, int bytes);

    std::vector<Channel> mChannels = std::vector<Channel>(kChannels);
    // Run by the audio thread.
    std::unique_ptr<VoiceMixer> mMixer = std::make_unique<VoiceMixer>();
    std::unique_ptr<Limiter> mLimiter;
    PostMix mPostMix;
};
