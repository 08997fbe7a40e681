#pragma once
#include "platform/core/MonoBehaviour.h"

// The ears of the scene: positioned sources are heard from its transform. `pause` and `volume`
// belong to the whole application: a pause holds every playing sound where it is (and sounds
// started meanwhile wait too) until it is lifted; volume scales everything heard.
class AudioListener : public MonoBehaviour {
public:
    static inline bool pause = false;
    static inline float volume = 1.0f;

    void OnEnable() override;
    void OnDisable() override;
};
