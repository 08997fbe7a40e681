#pragma once
#include <cstdint>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/render/Matrix4.h"

// What the passes of one frame share: the camera's matrices and axes and the lighting.
struct FrameView {
    Matrix4 viewProjection;
    Vector3 cameraPosition;
    Vector3 cameraForward{0, 0, 1};
    Vector3 cameraRight{1, 0, 0};
    Vector3 cameraUp{0, 1, 0};
    uint32_t cullingMask = 0xffffffffu;
    Vector3 lightDirection{0, -1, 0};  // the way the light travels
    Color lightColor = Color::black(); // colour times intensity; black without a light
    Color ambientSky;
    Color ambientGround;
    // Linear distance fog; off when fogEnd <= fogStart.
    Color fogColor;
    float fogStart = 0;
    float fogEnd = 0;
    // The sun's shadow map, when the light casts shadows this frame.
    bool shadows = false;
    Matrix4 shadowViewProjection; // world to the shadow map's clip space
    Vector3 shadowCentre;         // the sphere the map covers; shadows fade out at its rim
    float shadowRadius = 0;
    float shadowTexelSize = 0; // metres per shadow-map texel
    float shadowStrength = 0;
};
