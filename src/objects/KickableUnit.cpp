/*
 * Tags the object on Awake, tweens it to the hold point on a grab and computes the direction of a
 * kick, leaving the physical side to the virtual hooks.
 */
#include "objects/KickableUnit.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

KL_REGISTER(KickableUnit, MonoBehaviour) {
    t.Field("IsHoldable", &KickableUnit::IsHoldable);
}

void KickableUnit::Awake() {
    gameObject()->tag = KICKABLE_TAG;
    AwakeInit();
}

void KickableUnit::OnCollisionExit(const Collision& pCollision) {
    FallDown(pCollision);
}

void KickableUnit::Kicked(Transform*) {
    // An always-kickable unit skips the record, so its HasBeenKicked stays false.
    if (!mAlwaysKickable) mHasBeenKicked = true;
}

bool KickableUnit::GrabTo(const Vector3& pPos, float pTime, std::function<void()> pDelComplete) {
    HandleGrab();
    Transform* drag = mMainDragTrans.Get();
    if (!drag) return false;
    constexpr float kWait = 0.1f;
    // The wait is part of pTime: 0.5 s gives a 0.1 s delay and a 0.4 s move. Below 0.1 s the move
    // time is held at zero.
    Tween::Move(drag, pPos, std::max(0.0f, pTime - kWait))
        .SetDelay(kWait)
        .OnComplete([done = std::move(pDelComplete)] {
            if (done) done();
        });
    return true;
}

void KickableUnit::TransMaterialAlphaSub(const std::shared_ptr<Material>&, const Shader*, float) {}

void KickableUnit::TransMaterialAlphaAdd(const std::shared_ptr<Material>&, const Shader*) {}

void KickableUnit::EnableKickable(bool pEnable) {
    gameObject()->tag = pEnable ? KICKABLE_TAG : UNKICKABLE_TAG;
}

Vector3 KickableUnit::KickDirection(const Transform* pKickerTrans) {
    if (!pKickerTrans) return Vector3::forward();
    // For an upright kicker, forward (0, 0, 1) plus 0.2 up gives (0, 0.2, 1), about (0, 0.196,
    // 0.981) once normalised.
    return (pKickerTrans->forward() + pKickerTrans->up() * 0.2f).normalized();
}
