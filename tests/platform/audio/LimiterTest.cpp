#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/audio/Limiter.h"

namespace {

constexpr int kRate = 44100;
constexpr float kCeilingSample = Limiter::kCeiling * 32768.0f;

// A stereo sine of `frames` frames at `amplitude` of full scale, saturated as the mixer's
// sum would be.
std::vector<int16_t> Sine(int frames, float amplitude, float hz = 220) {
    std::vector<int16_t> s(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        float v = amplitude * 32767.0f * std::sin(6.2831853f * hz * static_cast<float>(i) / kRate);
        auto q = static_cast<int16_t>(std::lround(std::fmax(-32768.0f, std::fmin(32767.0f, v))));
        s[2 * static_cast<size_t>(i)] = q;
        s[2 * static_cast<size_t>(i) + 1] = static_cast<int16_t>(-q);
    }
    return s;
}

int Peak(const std::vector<int16_t>& s, size_t from = 0) {
    int p = 0;
    for (size_t i = from; i < s.size(); ++i)
        p = std::max(p, std::abs(static_cast<int>(s[i])));
    return p;
}

} // namespace

TEST(Limiter, KeepsEveryLevelUnderTheCeilingAndLeavesQuietSoundAlone) {
    struct Case {
        float amplitude;
        bool limited;
    } cases[] = {{0.3f, false}, {0.85f, false}, {1.0f, true}, {4.0f, true}}; // 4: a saturated square
    for (const Case& c : cases) {
        Limiter limiter(kRate);
        std::vector<int16_t> in = Sine(kRate / 4, c.amplitude);
        std::vector<int16_t> out = in;
        // In device-sized buffers, as the mixer hands them over.
        for (size_t at = 0; at < out.size(); at += 2048)
            limiter.Process(&out[at], static_cast<int>(std::min<size_t>(2048, out.size() - at) / 2));
        EXPECT_LE(Peak(out), static_cast<int>(kCeilingSample)) << c.amplitude;
        if (c.limited) {
            EXPECT_GT(Peak(out), static_cast<int>(kCeilingSample * 0.95f)) << "not squashed: " << c.amplitude;
            continue;
        }
        // Untouched, only delayed by the look-ahead.
        const size_t lag = 2 * Limiter::kLookAheadFrames;
        for (size_t i = lag; i < out.size(); ++i)
            ASSERT_EQ(out[i], in[i - lag]) << c.amplitude << " at " << i;
    }
}

TEST(Limiter, GainIsDownBeforeAPeakAndRecoversAfterIt) {
    Limiter limiter(kRate);
    std::vector<int16_t> quiet = Sine(kRate / 10, 0.5f);
    std::vector<int16_t> burst = Sine(200, 2.0f);
    std::vector<int16_t> s = quiet;
    s.insert(s.end(), burst.begin(), burst.end());
    for (int i = 0; i < 6; ++i)
        s.insert(s.end(), quiet.begin(), quiet.end());
    limiter.Process(s.data(), static_cast<int>(s.size() / 2));
    EXPECT_LE(Peak(s), static_cast<int>(kCeilingSample));
    // The first frame of the burst leaves the line already at the ceiling, not above it.
    const size_t burstOut = quiet.size() + 2 * Limiter::kLookAheadFrames;
    EXPECT_LE(std::abs(static_cast<int>(s[burstOut])), static_cast<int>(kCeilingSample));
    // Five release times later the quiet sound is back at its own level.
    EXPECT_GT(limiter.gain(), 0.99f);
    EXPECT_GT(Peak(s, s.size() - quiet.size() / 2), static_cast<int>(0.49f * 32767));
}
