#pragma once
#include <algorithm>
#include <cmath>

#include "flow/GameManager.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/Camera.h"
#include "player/PlayerController.h"

// What the bots read of the player's view: the player, its camera and view angles in degrees.
namespace botview {

inline constexpr float kProbePixels = 24; // the first small move of a drag that measures the gain

inline PlayerController* Player() {
    return GameManager::Instance()->CurPlayer.Get();
}

// The player's first-person camera: the cross-hair is the centre of its view.
inline Transform* CameraOf(PlayerController* pPlayer) {
    if (!pPlayer) return nullptr;
    if (Transform* cam = pPlayer->mCamTrans.Get()) return cam;
    Camera* camera = pPlayer->GetComponentInChildren<Camera>();
    return camera ? camera->transform() : nullptr;
}

// Yaw (about world up, from +z towards +x) and elevation of a direction, in degrees.
inline Vector2 ViewAngles(const Vector3& pDir) {
    Vector3 d = pDir.normalized();
    return {std::atan2(d.x, d.z) * Mathf::Rad2Deg, std::asin(std::clamp(d.y, -1.0f, 1.0f)) * Mathf::Rad2Deg};
}

inline float WrapDegrees(float pAngle) {
    while (pAngle > 180)
        pAngle -= 360;
    while (pAngle < -180)
        pAngle += 360;
    return pAngle;
}

inline Vector2 AngleError(Vector2 pTo, Vector2 pFrom) {
    return {WrapDegrees(pTo.x - pFrom.x), pTo.y - pFrom.y};
}

} // namespace botview
