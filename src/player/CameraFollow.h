#pragma once
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

// Trails a target with a fixed offset, closing FollowSpeed of the gap per second (game time).
class CameraFollow : public MonoBehaviour {
public:
    void Awake() override;
    void Update() override;

    bool IsFollowing() const { return mIsFollowing; }
    // Keeps the current offset to the target, one metre higher, and follows it.
    void SetTarget(Transform* pTargetTrans);
    void StopFollow() { mIsFollowing = false; }

    Ref<Transform> TargetTrans;
    Vector3 Offset;
    float FollowSpeed = 6;

private:
    Ref<Transform> mTrans;
    bool mIsFollowing = true;
};
