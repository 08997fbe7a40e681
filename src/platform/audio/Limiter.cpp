#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFullScale = 32768.0f;

} // namespace

Limiter::Limiter(int sampleRate)
    : mRelease(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(sampleRate, 1))))) {}

void Limiter::Process(int16_t* samples, int frames) {
    const float ceiling = kCeiling * kFullScale;
    for (int i = 0; i < frames; ++i) {
        int16_t* s = samples + 2 * i;
        Frame in{static_cast<float>(s[0]), static_cast<float>(s[1]), 1};
        const float peak = std::max(std::fabs(in.left), std::fabs(in.right));
        if (peak > ceiling) in.needed = ceiling / peak;
        const Frame out = mDelay[static_cast<size_t>(mHead)];
        mDelay[static_cast<size_t>(mHead)] = in;
        mHead = (mHead + 1) % kLookAheadFrames;
        // The lowest gain any frame still in the line needs, the one leaving included: the gain
        // is down before the peak leaves, and stays down until it has.
        float needed = out.needed;
        for (const Frame& f : mDelay)
            needed = std::min(needed, f.needed);
        mGain = std::min(mGain + (1.0f - mGain) * mRelease, needed);
        const float l = std::clamp(out.left * mGain, -ceiling, ceiling);
        const float r = std::clamp(out.right * mGain, -ceiling, ceiling);
        // Truncated towards zero: rounding could carry a sample at the ceiling past it.
        s[0] = static_cast<int16_t>(l);
        s[1] = static_cast<int16_t>(r);
    }
}
