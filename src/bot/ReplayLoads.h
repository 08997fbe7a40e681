#pragma once
#include <vector>

#include "platform/core/MonoBehaviour.h"

// Replays the level loads a recorded bot made itself: on each listed frame, in its late update
// (where the bot made it), loads the level. Lives on a persistent object.
class ReplayLoads : public MonoBehaviour {
public:
    static ReplayLoads* Create(std::vector<long long> pFrames);
    void LateUpdate() override;

    std::vector<long long> Frames; // ascending
};
