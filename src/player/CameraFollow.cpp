/*
 * Moves the object part of the way towards its target plus an offset on each update. SetTarget
 * measures that offset from the transform stored in Awake, so Awake has to run first.
 */
#include "player/CameraFollow.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

KL_REGISTER(CameraFollow, MonoBehaviour) {
    t.Field("TargetTrans", &CameraFollow::TargetTrans)
        .Field("Offset", &CameraFollow::Offset)
        .Field("FollowSpeed", &CameraFollow::FollowSpeed)
        .Min(0);
}

void CameraFollow::Awake() {
    mTrans = transform();
}

void CameraFollow::SetTarget(Transform* pTargetTrans) {
    TargetTrans = pTargetTrans;
    if (pTargetTrans) Offset = mTrans->position() - pTargetTrans->position() + Vector3::up();
    mIsFollowing = true;
}

// The blend never passes the goal, however long the frame.
void CameraFollow::Update() {
    Transform* target = TargetTrans.Get();
    if (!mIsFollowing || !target) return;
    // At speed 6 a 0.02 s frame closes 0.12 of the gap; a 0.5 s frame would give 3 and is held to
    // 1.
    float k = std::min(1.0f, FollowSpeed * Time::deltaTime);
    mTrans->SetPosition(Vector3::LerpUnclamped(mTrans->position(), target->position() + Offset, k));
}
