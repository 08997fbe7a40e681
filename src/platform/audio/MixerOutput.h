#pragma once
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Limiter.h"

struct Mix_Chunk;

// The speakers, through SDL2_mixer: one mixer channel per voice of the audio device, mixed with
// headroom and through a peak limiter, so the output never reaches full scale. Channels
// are handed out here only, so a channel the device still counts as its own is never given to
// another voice. Main thread only.
class MixerOutput {
public:
    static constexpr int kChannels = 32;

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

    // Starts a clip on a free channel at gain 0..1 and pan -1..1; -1 when all are busy.
    int Start(const std::shared_ptr<AudioClip>& clip, bool loop, float gain, float pan, bool paused);
    void SetPaused(int channel, bool paused);
    void SetGain(int channel, float gain, float pan);
    // Stops a channel now and frees it.
    void Halt(int channel);
    // The voice ran out: the channel is freed once the mixer has played its last samples.
    void Release(int channel);
    // Frees drained channels and the sample data of clips nobody holds any more.
    void Collect();
    const char* driverName() const;

private:
    struct Channel {
        bool used = false;
        bool draining = false;
        Mix_Chunk* chunk = nullptr;
        int volume = -1;
        int left = 255;
        int right = 255;
    };
    struct CachedChunk {
        std::weak_ptr<AudioClip> clip;
        const AudioClip* key = nullptr;
        Mix_Chunk* chunk = nullptr;
    };

    MixerOutput() = default;
    void AttachLimiter();
    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);
    bool ChunkInUse(const Mix_Chunk* chunk) const;

    std::vector<Channel> mChannels = std::vector<Channel>(kChannels);
    std::vector<CachedChunk> mChunks;
    std::unique_ptr<Limiter> mLimiter; // run by the audio thread
};
