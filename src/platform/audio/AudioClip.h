#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"

// A sound held in memory as 16-bit PCM, mono or stereo. WAV files under the resources folder
// load as clips ("Sounds/Kick_01"); the audio device decides how they reach the speakers.
class AudioClip : public Asset {
public:
    int channels = 1;
    int frequency = 22050;
    std::vector<int16_t> samples; // interleaved frames

    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    // Duration in seconds.
    float length() const { return frequency > 0 ? static_cast<float>(frames()) / frequency : 0.0f; }

    // Parses a RIFF WAV image (16-bit PCM, 1 or 2 channels). None, with the reason in `error`,
    // when the bytes are not such a file.
    static std::shared_ptr<AudioClip> FromWav(const uint8_t* data, size_t size, std::string& error);
    static std::shared_ptr<AudioClip> FromSamples(std::vector<int16_t> samples, int channels, int frequency);
};
