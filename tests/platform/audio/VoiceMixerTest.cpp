#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/VoiceMixer.h"

namespace {

constexpr int kDeviceRate = 44100;
constexpr int kClipRate = 22050;

// A mono sine of `hz` at half scale, `seconds` long, at the clip rate.
std::vector<int16_t> Sine(float hz, float seconds) {
    std::vector<int16_t> s(static_cast<size_t>(seconds * kClipRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<int16_t>(16000 * std::sin(6.2831853 * hz * static_cast<double>(i) / kClipRate));
    return s;
}

VoiceMixer::Source SourceOf(const std::vector<int16_t>& samples, int channels = 1) {
    return {samples.data(), static_cast<int>(samples.size()) / channels, channels, kClipRate};
}

// Rising zero crossings of the left channel per second of output: the pitch heard (to a
// crossing or so over the measured time).
double Pitch(const std::vector<int16_t>& stereo) {
    int rises = 0;
    for (size_t i = 2; i < stereo.size(); i += 2)
        rises += stereo[i - 2] < 0 && stereo[i] >= 0;
    return rises * static_cast<double>(kDeviceRate) / static_cast<double>(stereo.size() / 2);
}

std::vector<int16_t> MixSeconds(VoiceMixer& m, float seconds) {
    std::vector<int16_t> out(static_cast<size_t>(seconds * kDeviceRate) * 2);
    m.Mix(out.data(), static_cast<int>(out.size() / 2));
    return out;
}

} // namespace

// A 440 Hz clip at 22.05 kHz plays at 440 Hz on a 44.1 kHz device; a voice that follows the
// world drops its pitch and its speed by the time scale together, one that does not keeps both.
TEST(VoiceMixer, TheWorldsTimeScaleResamplesPitchAndSpeedTogether) {
    struct Case {
        float world;
        bool follows;
        double pitch;    // Hz heard
        double position; // clip frames read in 0.5 s of output
    };
    const std::vector<int16_t> tone = Sine(440, 2);
    for (Case c : {Case{1, true, 440, 0.5 * kClipRate}, Case{0.5f, true, 220, 0.25 * kClipRate},
                   Case{0.1f, true, 44, 0.05 * kClipRate}, Case{0.5f, false, 440, 0.5 * kClipRate}}) {
        VoiceMixer m(kDeviceRate);
        m.SetWorldRate(c.world);
        m.Play(0, SourceOf(tone), false, false, c.follows);
        std::vector<int16_t> out = MixSeconds(m, 0.5f);
        EXPECT_NEAR(Pitch(out), c.pitch, c.pitch * 0.03 + 2.5)
            << "world " << c.world << " follows " << c.follows;
        EXPECT_NEAR(m.Position(0), c.position, 1.0) << "world " << c.world << " follows " << c.follows;
    }
}

TEST(VoiceMixer, VoicesEndOrWrapAndPausedOnesHold) {
    const std::vector<int16_t> tone = Sine(440, 0.1f); // 2205 frames, 0.1 s
    VoiceMixer m(kDeviceRate);
    m.Play(0, SourceOf(tone), false, false, true);
    m.Play(1, SourceOf(tone), true, false, true);
    m.Play(2, SourceOf(tone), false, true, true);
    std::vector<int16_t> out = MixSeconds(m, 0.25f);
    EXPECT_FALSE(m.Playing(0));
    EXPECT_EQ(m.Position(0), 0);
    EXPECT_TRUE(m.Playing(1));
    EXPECT_NEAR(m.Position(1), std::fmod(0.25 * kClipRate, 2205.0), 1.0);
    EXPECT_TRUE(m.Playing(2));
    EXPECT_EQ(m.Position(2), 0);

    // Stopping the looped voice leaves silence.
    m.Stop(1);
    std::vector<int16_t> after = MixSeconds(m, 0.05f);
    for (int16_t s : after)
        ASSERT_EQ(s, 0);
}

// Mono reaches both speakers by their gains, stereo keeps its sides, and the sum saturates
// instead of wrapping round.
TEST(VoiceMixer, GainsPanAndTheSumSaturates) {
    const std::vector<int16_t> stereo = {10000, -8000, 10000, -8000, 10000, -8000, 10000, -8000};
    const std::vector<int16_t> mono(4, 30000);
    VoiceMixer m(kClipRate);
    m.Play(0, SourceOf(stereo, 2), true, false, false);
    m.SetGain(0, 0.5f, 1.0f);
    std::vector<int16_t> out(4, 0);
    m.Mix(out.data(), 2);
    EXPECT_EQ(out[0], 5000);
    EXPECT_EQ(out[1], -8000);

    m.Play(1, SourceOf(mono), true, false, false);
    m.SetGain(1, 1.0f, 0.0f);
    std::vector<int16_t> loud(4, 10000);
    m.Mix(loud.data(), 2);
    EXPECT_EQ(loud[0], 32767);
    EXPECT_EQ(loud[1], 2000);
}
