#pragma once
#include "platform/core/MonoBehaviour.h"
#include "platform/render/PostProcessProfile.h"

// A global post-processing volume: its profile is applied to the main camera's image while
// this volume is enabled and the camera's PostProcessLayer is enabled too.
class PostProcessVolume : public MonoBehaviour {
public:
    PostProcessProfile profile;
    float weight = 1.0f; // 0..1 blend of the profile's intensities

    void OnEnable() override;
    void OnDisable() override;
};
