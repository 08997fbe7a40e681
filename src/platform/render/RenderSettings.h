#pragma once
#include "platform/core/Color.h"
#include "platform/core/MonoBehaviour.h"

// Scene-wide lighting: the ambient colour added to every lit surface. Reset to the default
// when a scene unloads; a scene sets its own with a SceneLighting component.
struct RenderSettings {
    static constexpr Color kDefaultAmbient{0.35f, 0.37f, 0.42f, 1};
    static inline Color ambientLight = kDefaultAmbient;
};

// Puts its scene's ambient colour in RenderSettings while enabled.
class SceneLighting : public MonoBehaviour {
public:
    Color ambient = RenderSettings::kDefaultAmbient;
    void OnEnable() override { RenderSettings::ambientLight = ambient; }
};
