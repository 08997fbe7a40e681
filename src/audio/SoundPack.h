#pragma once
#include <memory>
#include <vector>

#include "audio/SoundType.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Reflected.h"

// The clips of one sound kind, filled in by the designer on the audio manager.
class SoundPack : public Reflected {
public:
    SoundType myType = SoundType::None;
    std::vector<std::shared_ptr<AudioClip>> myClips;
};
