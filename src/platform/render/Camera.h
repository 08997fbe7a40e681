#pragma once
#include <cstdint>

#include "platform/core/Color.h"
#include "platform/core/LayerMask.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ray.h"
#include "platform/core/Vector3.h"
#include "platform/render/Matrix4.h"

// A perspective camera looking along its transform's forward direction (world pose, so a
// camera under the player's body follows it). The renderer draws the scene from main().
// Screen points are pixels from the bottom-left corner of Screen.
class Camera : public MonoBehaviour {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    uint32_t cullingMask = LayerMask::Everything;

    // The enabled camera tagged "MainCamera", else the first enabled one; none when there is none.
    static Camera* main();

    float aspect() const;
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;
    // A ray from the near plane through a screen pixel (z is ignored).
    Ray ScreenPointToRay(const Vector3& screen) const;
    // Pixels from the bottom-left corner; z = distance in front of the camera (negative behind).
    Vector3 WorldToScreenPoint(const Vector3& world) const;

    void OnEnable() override;
    void OnDisable() override;
};
