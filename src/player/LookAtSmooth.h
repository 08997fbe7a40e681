#pragma once
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

// Turns its object about the vertical axis towards a point at RotateSpeed degrees per second of
// real time, so bullet time does not slow it. Restarting every frame follows a moving point.
class LookAtSmooth : public MonoBehaviour {
public:
    void Awake() override;
    void Update() override;

    void StartLookAt(const Transform* target_Transform);
    void StartLookAt(const Vector3& pTargetPos);
    // Ends a turn where it stands.
    void StopLookAt() { mRotateDone = true; }
    bool IsRotateDone() const { return mRotateDone; }

    float RotateSpeed = 120;
    Quaternion raw_rotation;
    Quaternion lookat_rotation;
    Ref<Transform> mTrans;
    float lerp_speed = 0;
    float lerp_tm = 0;

private:
    bool mRotateDone = true;
};
