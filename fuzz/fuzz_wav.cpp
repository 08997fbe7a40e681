// A sound file: the WAV reader takes any bytes.
#include <string>

#include "platform/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    if (auto clip = AudioClip::FromWav(data, size, error)) {
        volatile float length = clip->length();
        (void)length;
    }
    return 0;
}
