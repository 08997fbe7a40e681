#pragma once
#include <array>
#include <cstdint>

// A look-ahead peak limiter on interleaved 16-bit stereo, run on the mixed output just before it
// reaches the device: the gain drops as a louder peak enters its short delay line, so the peak
// leaves it at the ceiling, and recovers smoothly (release) afterwards. No sample it writes is
// above the ceiling. The state is fixed in size: processing allocates nothing, so it may run on
// the audio thread.
class Limiter {
public:
    // The ceiling, -1.2 dB below full scale (a little under -1 dBFS, so rounding cannot cross it).
    static constexpr float kCeiling = 0.8710f;
    static constexpr int kLookAheadFrames = 96; // about 2 ms at 44.1 kHz
    static constexpr float kReleaseSeconds = 0.12f;

    explicit Limiter(int sampleRate = 44100);
    // Limits `frames` stereo frames in place (the output lags the input by the look-ahead).
    void Process(int16_t* samples, int frames);
    // The gain applied to the last frame written, 0..1 (1 while nothing is limited).
    float gain() const { return mGain; }

private:
    struct Frame {
        float left = 0, right = 0, needed = 1;
    };
    std::array<Frame, kLookAheadFrames> mDelay{};
    int mHead = 0;
    float mGain = 1;
    float mRelease;
};
