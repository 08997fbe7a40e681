/*
 * Turns an object to face a point by blending between two rotations. StartLookAt captures the
 * start, the goal and the blend rate; Update advances the blend to 1, and the update after that
 * sets the exact goal and reports the turn done.
 */
#include "player/LookAtSmooth.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

KL_REGISTER(LookAtSmooth, MonoBehaviour) {
    t.Field("RotateSpeed", &LookAtSmooth::RotateSpeed).Min(0);
}

namespace {
// A point nearer than this gives no direction to face.
constexpr float kMinLookDistanceSqr = 1e-6f;

// The normalised linear blend, the short way round.
Quaternion Nlerp(const Quaternion& a, Quaternion b, float t) {
    // A quaternion and its negative are the same rotation, so flipping the sign picks the nearer
    // of the two.
    if (Quaternion::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return q.normalized();
}
} // namespace

void LookAtSmooth::Awake() {
    mTrans = transform();
}

void LookAtSmooth::StartLookAt(const Transform* target_Transform) {
    if (target_Transform) StartLookAt(target_Transform->position());
}

void LookAtSmooth::StartLookAt(const Vector3& pTargetPos) {
    Transform* t = mTrans.Get();
    if (!t) return;
    // Dropping the height difference keeps the turn level. A point straight above or below returns
    // early, leaving a running turn untouched.
    Vector3 to{pTargetPos.x - t->position().x, 0, pTargetPos.z - t->position().z};
    if (to.sqrMagnitude() < kMinLookDistanceSqr) return;
    mRotateDone = false;
    raw_rotation = t->rotation();
    lookat_rotation = Quaternion::LookRotation(to);
    lerp_tm = 0;
    float angle = Quaternion::Angle(raw_rotation, lookat_rotation);
    // Blend per second: 90 degrees at speed 120 gives 1.33, a turn of 0.75 s.
    lerp_speed = angle > 0 && RotateSpeed > 0 ? RotateSpeed / angle : 0;
    if (angle <= 0 || RotateSpeed <= 0) lerp_tm = 1;
}

// Real time, so the turn keeps its speed in bullet time.
void LookAtSmooth::Update() {
    Transform* t = mTrans.Get();
    if (mRotateDone || !t) return;
    if (lerp_tm >= 1) {
        t->SetRotation(lookat_rotation);
        mRotateDone = true;
        return;
    }
    lerp_tm = std::min(1.0f, lerp_tm + Time::unscaledDeltaTime * lerp_speed);
    t->SetRotation(Nlerp(raw_rotation, lookat_rotation, lerp_tm));
}
