#pragma once
#include "platform/core/Color.h"
#include "platform/core/MonoBehaviour.h"

// Scene-wide lighting: a hemisphere ambient (the sky's colour on faces that look up, the
// ground's on faces that look down, blended between) added to every lit surface, and how far
// from the camera the sun's shadows reach. Reset to the defaults when a scene unloads; a scene
// sets its own with a SceneLighting component.
struct RenderSettings {
    static constexpr Color kDefaultAmbientSky{0.50f, 0.54f, 0.62f, 1};
    static constexpr Color kDefaultAmbientGround{0.30f, 0.28f, 0.26f, 1};
    static constexpr float kDefaultShadowDistance = 24;
    static inline Color ambientSkyColor = kDefaultAmbientSky;
    static inline Color ambientGroundColor = kDefaultAmbientGround;
    static inline float shadowDistance = kDefaultShadowDistance;

    static void Reset() {
        ambientSkyColor = kDefaultAmbientSky;
        ambientGroundColor = kDefaultAmbientGround;
        shadowDistance = kDefaultShadowDistance;
    }
};

// Puts its scene's lighting in RenderSettings while enabled.
class SceneLighting : public MonoBehaviour {
public:
    Color ambientSky = RenderSettings::kDefaultAmbientSky;
    Color ambientGround = RenderSettings::kDefaultAmbientGround;
    float shadowDistance = RenderSettings::kDefaultShadowDistance;
    void OnEnable() override {
        RenderSettings::ambientSkyColor = ambientSky;
        RenderSettings::ambientGroundColor = ambientGround;
        RenderSettings::shadowDistance = shadowDistance;
    }
};
