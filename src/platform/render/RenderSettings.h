#pragma once
#include "platform/core/Color.h"
#include "platform/core/MonoBehaviour.h"

// Scene-wide lighting: a hemisphere ambient (the sky's colour on faces that look up, the
// ground's on faces that look down, blended between) added to every lit surface, how far from
// the camera the sun's shadows reach, and an optional linear distance fog (none before
// fogStartDistance, all fog colour from fogEndDistance) that lets far walls and floors recede. Reset to the
// defaults when a scene unloads; a scene sets its own with a SceneLighting component.
struct RenderSettings {
    static constexpr Color kDefaultAmbientSky{0.50f, 0.54f, 0.62f, 1};
    static constexpr Color kDefaultAmbientGround{0.30f, 0.28f, 0.26f, 1};
    static constexpr float kDefaultShadowDistance = 24;
    static constexpr Color kDefaultFogColor{0.6f, 0.66f, 0.74f, 1};
    static constexpr float kDefaultFogStart = 8;
    static constexpr float kDefaultFogEnd = 80;
    static inline Color ambientSkyColor = kDefaultAmbientSky;
    static inline Color ambientGroundColor = kDefaultAmbientGround;
    static inline float shadowDistance = kDefaultShadowDistance;
    static inline bool fog = false;
    static inline Color fogColor = kDefaultFogColor;
    static inline float fogStartDistance = kDefaultFogStart;
    static inline float fogEndDistance = kDefaultFogEnd;

    static void Reset() {
        ambientSkyColor = kDefaultAmbientSky;
        ambientGroundColor = kDefaultAmbientGround;
        shadowDistance = kDefaultShadowDistance;
        fog = false;
        fogColor = kDefaultFogColor;
        fogStartDistance = kDefaultFogStart;
        fogEndDistance = kDefaultFogEnd;
    }
};

// Puts its scene's lighting in RenderSettings while enabled.
class SceneLighting : public MonoBehaviour {
public:
    Color ambientSky = RenderSettings::kDefaultAmbientSky;
    Color ambientGround = RenderSettings::kDefaultAmbientGround;
    float shadowDistance = RenderSettings::kDefaultShadowDistance;
    bool fog = false;
    Color fogColor = RenderSettings::kDefaultFogColor;
    float fogStart = RenderSettings::kDefaultFogStart;
    float fogEnd = RenderSettings::kDefaultFogEnd;
    void OnEnable() override {
        RenderSettings::ambientSkyColor = ambientSky;
        RenderSettings::ambientGroundColor = ambientGround;
        RenderSettings::shadowDistance = shadowDistance;
        RenderSettings::fog = fog;
        RenderSettings::fogColor = fogColor;
        RenderSettings::fogStartDistance = fogStart;
        RenderSettings::fogEndDistance = fogEnd;
    }
};
