/*
 * Checks how WAV bytes become an AudioClip, first from images built in memory and then through the
 * resource loader. Put and Tag append raw fields, and Wav assembles them into a complete image
 * whose fields a test can set wrongly or whose chunks it can swap. A parse failure is a null clip
 * plus a reason in the error string; through Resources::Load it is a null clip plus a logged
 * warning, and the engine carries on.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "support/TestEngine.h"

namespace {

// Appends the lowest `bytes` bytes of v, least significant first, as WAV requires: Put(b, 16, 4)
// adds 16, 0, 0, 0.
void Put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Copies exactly four characters without a terminator, so t must hold at least four; "fmt " needs
// its trailing space.
void Tag(std::vector<uint8_t>& b, const char* t) {
    b.insert(b.end(), t, t + 4);
}

// A WAV image with the given format fields and `dataBytes` of samples.
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t dataBytes,
                         bool dataFirst = false) {
    std::vector<uint8_t> fmt, data, out;
    Tag(fmt, "fmt ");
    // The size of the format body that follows: 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes.
    Put(fmt, 16, 4);
    Put(fmt, format, 2);
    Put(fmt, channels, 2);
    Put(fmt, rate, 4);
    // Bytes per second, then bytes per frame: 16-bit mono at 22050 Hz gives 44100 and 2.
    Put(fmt, rate * channels * bits / 8, 4);
    Put(fmt, channels * bits / 8, 2);
    Put(fmt, bits, 2);
    Tag(data, "data");
    Put(data, dataBytes, 4);
    // The bytes count up from 0 and wrap after 255, so a test can predict a sample: sample 1 of a
    // mono clip is made of bytes 2 and 3.
    for (uint32_t i = 0; i < dataBytes; ++i)
        data.push_back(static_cast<uint8_t>(i));
    Tag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 400 data bytes give 4 + 24 + 408 = 436 in an
    // image of 444 bytes.
    Put(out, static_cast<uint32_t>(4 + fmt.size() + data.size()), 4);
    Tag(out, "WAVE");
    auto& first = dataFirst ? data : fmt;
    auto& second = dataFirst ? fmt : data;
    out.insert(out.end(), first.begin(), first.end());
    out.insert(out.end(), second.begin(), second.end());
    return out;
}

} // namespace

TEST(AudioClipWav, ReadsMonoAndStereoPcmWithPaddedChunks) {
    auto mono = Wav(1, 1, 22050, 16, 22050 * 2);
    std::string error;
    auto clip = AudioClip::FromWav(mono.data(), mono.size(), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->frequency, 22050);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    EXPECT_EQ(clip->samples[1], static_cast<int16_t>(0x0302)); // little-endian

    // An odd-sized chunk before the format is skipped with its pad byte.
    auto stereo = Wav(1, 2, 44100, 16, 44100);
    // The size field says 3, and the final 0 is the pad byte that brings the next chunk to an even
    // offset. Offset 12 below is just past "RIFF", the size and "WAVE".
    std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    stereo.insert(stereo.begin() + 12, list.begin(), list.end());
    clip = AudioClip::FromWav(stereo.data(), stereo.size(), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels, 2);
    // 44100 bytes at 4 bytes per stereo frame are 11025 frames, a quarter of a second at 44100 Hz.
    EXPECT_NEAR(clip->length(), 0.25f, 1e-6);
}

TEST(AudioClipWav, MalformedImagesGiveNoneWithAReason) {
    std::vector<uint8_t> truncated = Wav(1, 1, 22050, 16, 400);
    // The data chunk still claims 400 bytes, but only 300 are left.
    truncated.resize(truncated.size() - 100);
    std::vector<uint8_t> noData = Wav(1, 1, 22050, 16, 0);
    // Cuts off the 8-byte header of the empty data chunk, so the image ends after its format.
    noData.resize(noData.size() - 8);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a RIFF"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF"},
        {"8-bit", Wav(1, 1, 22050, 8, 100), "16-bit"},
        {"compressed", Wav(2, 1, 22050, 16, 100), "not PCM"},
        {"surround", Wav(1, 6, 22050, 16, 120), "mono or stereo"},
        {"zero rate", Wav(1, 1, 0, 16, 100), "rate"},
        {"data first", Wav(1, 1, 22050, 16, 100, true), "before the format"},
        {"truncated", truncated, "past the end"},
        {"no data", noData, "no sample data"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AudioClip::FromWav(c.bytes.data(), c.bytes.size(), error)) << c.name;
        // The reason is matched as a fragment, so the wording around it may change but the
        // fragment may not.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

class AudioClipResourceTest : public EngineTest {};

TEST_F(AudioClipResourceTest, GeneratedClipLoadsWithItsLengthAndRate) {
    auto clip = Resources::Load<AudioClip>("Sounds/Kick_01");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->path, "Sounds/Kick_01");
    EXPECT_EQ(clip->frequency, 22050);
    EXPECT_EQ(clip->channels, 1);
    // The canonical 44-byte header, then two bytes per frame.
    auto bytes = std::filesystem::file_size(GameResourceDir() + "/Sounds/Kick_01.wav");
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(bytes - 44) / 2 / 22050);
    EXPECT_GT(clip->length(), 0.1f);
    EXPECT_LT(clip->length(), 1.0f);
}

TEST_F(AudioClipResourceTest, MissingClipIsNoneWithOneWarning) {
    EXPECT_FALSE(Resources::Load<AudioClip>("Sounds/NoSuchSound"));
    auto warnings = TakeWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Sounds/NoSuchSound"), std::string::npos);
    // A missing sound is a warning and not a fatal data error, so the game can run without it.
    EXPECT_FALSE(Engine::Get().hasFatalError());
}

class AudioClipFixtureTest : public EngineTest {
protected:
    void SetUp() override {
        // Set before the base SetUp because the engine is given its resource directory when it is
        // initialised.
        mResourceDir = FixtureDir() + "/audio";
        EngineTest::SetUp();
    }
};

// A broken sound that ships is none, with one line naming the file and the reason; the game
// plays on without it.
TEST_F(AudioClipFixtureTest, MalformedClipFileIsReportedByName) {
    EXPECT_FALSE(Resources::Load<AudioClip>("Sounds/Broken"));
    auto lines = TakeWarnings();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Broken.wav"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("16-bit"), std::string::npos) << lines[0];
    EXPECT_FALSE(Engine::Get().hasFatalError());
    // The earlier TakeWarnings emptied the list, so a warning found now could only come from this
    // second load.
    EXPECT_FALSE(Resources::Load<AudioClip>("Sounds/Broken"));
    EXPECT_TRUE(TakeWarnings().empty()) << "said once";
}
