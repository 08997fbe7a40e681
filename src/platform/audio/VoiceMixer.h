#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

// The speakers' voices summed into the device's buffer (interleaved 16-bit stereo), each read
// from its clip at its own rate: the clip's sample rate over the device's, times the world's
// time scale for voices that follow it, so bullet time lowers the pitch and stretches the sound
// together, as a slowed tape would. Reading between samples interpolates linearly. The state is
// fixed in size, so mixing allocates nothing and may run on the audio thread; the main thread
// changes voices through the other calls, which take the same lock for a few instructions.
class VoiceMixer {
public:
    static constexpr int kVoices = 32;

    // What a voice reads: the clip's interleaved 16-bit frames, mono or stereo. The samples
    // must outlive the voice (its owner keeps the clip until Playing turns false or Stop).
    struct Source {
        const int16_t* samples = nullptr;
        int frames = 0;
        int channels = 1;
        int frequency = 44100;
    };

    explicit VoiceMixer(int deviceRate = 44100);

    // Starts a voice in a slot (replacing what played there) from the clip's first frame.
    void Play(int slot, const Source& source, bool loop, bool paused, bool followsWorld);
    void SetPaused(int slot, bool paused);
    // Linear gains of the two speakers.
    void SetGain(int slot, float left, float right);
    void Stop(int slot);
    // False once a voice that does not loop has played its last frame, or when stopped.
    bool Playing(int slot) const;
    // The voice's read position in clip frames (0 when the slot is silent).
    double Position(int slot) const;
    // The world's time scale, read by voices that follow it (0 holds them where they are).
    void SetWorldRate(float rate) { mWorldRate.store(rate < 0 ? 0 : rate, std::memory_order_relaxed); }

    // Adds `frames` stereo frames of every playing voice into `stream`, saturating.
    void Mix(int16_t* stream, int frames);

private:
    struct Voice {
        Source source;
        double position = 0;
        float left = 1, right = 1;
        bool active = false;
        bool loop = false;
        bool paused = false;
        bool followsWorld = false;
    };

    bool Valid(int slot) const { return slot >= 0 && slot < kVoices; }
    // Reads one voice's next frame into `left`/`right` and advances it; false when it ended.
    bool Next(Voice& v, float step, float& left, float& right) const;

    std::array<Voice, kVoices> mVoices{};
    std::array<float, 2 * 256> mBlock{}; // the sum of one block before it is saturated
    std::atomic<float> mWorldRate{1};
    int mDeviceRate;
    mutable std::mutex mLock;
};
