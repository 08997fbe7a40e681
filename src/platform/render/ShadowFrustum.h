#pragma once
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/render/Matrix4.h"

// What a directional light's shadow map covers: the sphere around the part of the camera's
// view within the shadow distance, seen along the light as a square orthographic box. The box
// keeps its size while the camera turns and moves in whole shadow-map texels, so shadow edges
// hold still instead of crawling. Its depth reaches back towards the light so that casters
// outside the view (a wall behind the camera) still shade what is seen.
struct ShadowFrustum {
    struct CameraView {
        Vector3 position;
        Quaternion rotation;
        float fieldOfView = 60; // vertical, degrees
        float aspect = 1;
        float nearClip = 0.1f;
        float farClip = 1000;
    };

    static constexpr float kCasterReach = 40; // metres behind the sphere towards the light

    Matrix4 viewProjection; // world to the light's clip space
    Vector3 centre;
    float radius = 0;
    float texelSize = 0; // metres of the world one shadow-map texel spans

    static ShadowFrustum Fit(const CameraView& camera, const Quaternion& lightRotation, float distance,
                             int mapSize);
};
