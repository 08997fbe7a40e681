#pragma once
#include "platform/core/Color.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Vector3.h"

// A directional light shining along its transform's forward direction. The renderer uses
// the first enabled one (and only the ambient light when there is none); with shadows on, every
// opaque mesh renderer casts onto the lit ones, and a surface in shadow loses shadowStrength of
// this light.
class Light : public MonoBehaviour {
public:
    Color color = Color::white();
    float intensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.8f;

    Vector3 direction() const;
    void OnEnable() override;
    void OnDisable() override;
};
