/*
 * Turns the bytes of a WAV file into a clip and registers that as the loader for ".wav" resources.
 * LoadWav reads the file and hands the bytes to FromWav, which walks the chunks: the format chunk
 * is checked by ReadFormat and must come before the sample data, whose arrival ends the walk.
 * Failures travel back as a null clip with a reason, to which LoadWav adds the file name.
 */
#include "platform/audio/AudioClip.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/Resources.h"

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Built byte by byte, low byte first as WAV stores it, so neither the host's byte order nor the
// alignment of p matters.
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct WavFormat {
    bool found = false;
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bits = 0;
};

// Checks the "fmt " chunk; empty when it describes what we can play.
std::string ReadFormat(const uint8_t* p, uint32_t size, WavFormat& f) {
    // The fields read below end at byte 16, so a shorter chunk would be read past its end.
    if (size < 16) return "format chunk too short";
    f.found = true;
    f.format = U16(p);
    f.channels = U16(p + 2);
    f.rate = U32(p + 4);
    f.bits = U16(p + 14);
    // The extensible header carries the real format code at the start of its sub-format GUID.
    if (f.format == kFormatExtensible && size >= 26) f.format = U16(p + 24);
    if (f.format != kFormatPcm) return "not PCM (format code " + std::to_string(f.format) + ")";
    if (f.bits != 16) return "only 16-bit samples are supported (found " + std::to_string(f.bits) + ")";
    if (f.channels != 1 && f.channels != 2) return "only mono or stereo is supported";
    if (f.rate == 0) return "sample rate is 0";
    return {};
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<int16_t> samples, int channels, int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->channels = channels;
    clip->frequency = frequency;
    clip->samples = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const uint8_t* data, size_t size, std::string& error) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return nullptr;
    }
    WavFormat fmt;
    size_t at = 12;
    while (at + 8 <= size) {
        const uint8_t* chunk = data + at;
        uint32_t chunkSize = U32(chunk + 4);
        const uint8_t* body = chunk + 8;
        // The loop condition guarantees at + 8 <= size, so the subtraction cannot wrap; adding
        // chunkSize to at instead could overflow where size_t is 32 bits.
        if (chunkSize > size - at - 8) {
            error = "chunk runs past the end of the file";
            return nullptr;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            error = ReadFormat(body, chunkSize, fmt);
            if (!error.empty()) return nullptr;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!fmt.found) {
                error = "sample data before the format chunk";
                return nullptr;
            }
            // Rounds down to whole frames: 11 bytes of stereo give 5 samples, then 2 frames, so 4
            // samples are kept.
            size_t count = chunkSize / 2 / fmt.channels * fmt.channels;
            std::vector<int16_t> samples(count);
            for (size_t i = 0; i < count; ++i)
                samples[i] = static_cast<int16_t>(U16(body + 2 * i));
            return FromSamples(std::move(samples), fmt.channels, static_cast<int>(fmt.rate));
        }
        at += 8 + chunkSize + (chunkSize & 1); // chunks are padded to an even size
    }
    error = fmt.found ? "no sample data" : "no format chunk";
    return nullptr;
}

namespace {

std::shared_ptr<Asset> LoadWav(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened yields no bytes, which FromWav then refuses as not being a WAVE
    // file.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    auto clip = AudioClip::FromWav(bytes.data(), bytes.size(), why);
    if (!clip) error = file + ": " + why;
    return clip;
}

// Sounds are media: one that does not read plays as none.
[[maybe_unused]] const bool kClipLoader = [] {
    Resources::RegisterLoader(std::type_index(typeid(AudioClip)), {".wav"}, LoadWav, true);
    return true;
}();

} // namespace
