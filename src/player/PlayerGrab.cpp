/*
 * Carries a grab from the shot of the line to the kick and the cooldown after it. GrabTarget kicks
 * a near unit at once and otherwise shoots the line; on arrival the unit is pulled in and then
 * either kicked or, if holdable, hung on the hook. A kick passes through RealKick, Kick, Impact,
 * FinishKick and GrabCD, each started by a timer or tween of the one before or called directly.
 * The steps share the grab flags, and mGrabSerial voids the callbacks of a grab that has been
 * given up.
 */
#include <algorithm>

#include "audio/AudioManager.h"
#include "enemies/Role.h"
#include "framework/TimerUnit.h"
#include "objects/Door.h"
#include "objects/KickableUnit.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/EffectPool.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/tween/Tween.h"
#include "player/BulletTimeController.h"
#include "player/Hook.h"
#include "player/PlayerController.h"

namespace {
// Nearer than this (squared, about 1.9 m) a unit is kicked without the line.
constexpr float kCloseKickSqr = 3.6f;
// The leg's local resting place; Kick raises it to zero and Impact lowers it back here.
const Vector3 kLegRest{0, -1.3f, 0};
constexpr const char* kTransShader = "ZELVOGAMES/ItemTransShader";

MeshRenderer* FirstRenderer(Transform* t) {
    return t ? t->gameObject()->GetComponentInChildren<MeshRenderer>(true) : nullptr;
}
} // namespace

Tween PlayerController::MoveGrabLine(const Vector3& pPos, float pTime) {
    Hook* hook = mHook.Get();
    if (!hook) return {};
    Ref<Hook> ref(hook);
    // The hook is the tween's target, which lets ResetGrab stop a moving line with
    // Tween::Kill(hook).
    return Tween::To<Vector3>(
        hook, [ref] { return ref ? ref->HookPos() : Vector3::zero(); },
        [ref](const Vector3& v) {
            if (ref) ref->SetHookPos(v);
        },
        pPos, pTime);
}

void PlayerController::GrabTarget(KickableUnit* pUnit) {
    if (!pUnit) return;
    // At 1.8 m the square is 3.24 and the unit is kicked directly; at 2 m it is 4 and the line
    // goes out.
    if ((mTrans->position() - pUnit->transform()->position()).sqrMagnitude() < kCloseKickSqr) {
        RealKick(pUnit, 0);
        return;
    }
    Hook* hook = mHook.Get();
    Transform* grab = pUnit->GrabableTrans();
    Transform* cam = mCamTrans.Get();
    // Nothing has been changed yet, so giving up here leaves no flag to undo.
    if (!hook || !grab || !cam) return;
    mGrabUnit = pUnit;
    mGrabTrans = grab;
    mIsGrabing = true;
    // From here WatchGrab watches the unit and resets the grab if it disappears.
    mGrabPending = true;
    const Vector3 startPos = HandPos();
    const Vector3 grabPoint = grab->position() + mGrabOffset;
    // The unit is drawn to a point 1.5 in front of the camera and 0.5 below its centre.
    const Vector3 targetPos = cam->position() + cam->forward() * 1.5f - cam->up() * 0.5f;
    const float time = Vector3::Distance(targetPos, mTrans->position()) / LineSpeed();
    ShootLine(*hook, startPos, grabPoint, time, [startPos, targetPos, time](PlayerController& p) {
        p.OnLineArrived(startPos, targetPos, time);
    });
}

float PlayerController::LineSpeed() const {
    // Callers divide by this, so a zero or negative GrabSpeed counts as 1.
    return GrabSpeed > 0 ? GrabSpeed : 1;
}

// The claw closes half a second before the line reaches pTo; pOnArrive runs on arrival unless a
// newer line went out (or the player is gone) in the meantime.
void PlayerController::ShootLine(Hook& pHook, const Vector3& pFrom, const Vector3& pTo, float pTime,
                                 InlineFunction<void(PlayerController&), 32> pOnArrive) {
    pHook.SetHookPos(pFrom);
    SetACTrigger(PlayerACTrigger::TriggerIdle);
    pHook.SetACTrigger(HookACTrigger::TriggerReachOut);
    Ref<PlayerController> self(this);
    // The new number makes the callbacks of any earlier shot stale before this one sets its own.
    const uint64_t serial = ++mGrabSerial;
    mGraspTimer->StartCD(
        [self, serial] {
            if (self && self->mGrabSerial == serial) self->HookGrasp();
        },
        pTime - 0.5f, 1, false, false);
    ShakeLight();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::Hook_Launch, 1);
    MoveGrabLine(pTo, pTime).OnComplete([self, serial, onArrive = std::move(pOnArrive)] {
        if (self && self->mGrabSerial == serial) onArrive(*self);
    });
}

void PlayerController::OnLineArrived(Vector3 pStartPos, Vector3 pTargetPos, float pTime) {
    ShakeLight();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::Hook_Reel, 1);
    // The way back takes 70% of the time out: 1 s out gives 0.7 s back.
    const float t = 0.7f * pTime;
    KickableUnit* unit = mGrabUnit.Get();
    if (!unit) return ResetGrab();
    Ref<PlayerController> self(this);
    const uint64_t serial = mGrabSerial;
    bool came = unit->GrabTo(pTargetPos, t, [self, serial] {
        if (self && self->mGrabSerial == serial) self->AfterGrab();
    });
    if (came) {
        mIsHookFollowing = true;
        // The kick is scheduled while the unit is still on its way, so that both meet at the end
        // of the pull.
        if (!mIsHoldable) KickOut(unit, t);
        return;
    }
    // The unit refused to come, so it no longer needs watching. mIsGrabing stays set until the
    // empty line is home, which keeps IsActing true until then.
    mGrabPending = false;
    MoveGrabLine(pStartPos, t).OnComplete([self, serial] {
        if (!self || self->mGrabSerial != serial) return;
        self->mIsGrabing = false;
        if (Hook* hook = self->mHook.Get()) hook->SetACTrigger(HookACTrigger::TriggerIdle);
    });
}

void PlayerController::HookGrasp() {
    if (Hook* hook = mHook.Get()) hook->SetACTrigger(HookACTrigger::TriggerGrasp);
}

void PlayerController::AfterGrab() {
    mIsHookFollowing = false;
    mIsGrabing = false;
    // The kick of such a unit was already scheduled by OnLineArrived, so only the watch ends here.
    if (!mIsHoldable) {
        mGrabPending = false;
        return;
    }
    mIsHolding = true;
    if (Transform* grab = mGrabTrans.Get()) HangOnHook(grab);
}

void PlayerController::HangOnHook(Transform* pGrab) {
    // As a child of the hook the item moves with it, without per-frame following.
    if (Hook* hook = mHook.Get()) pGrab->SetParent(hook->transform());
    // Whatever shape the item has (a box, a ball) is off while it hangs, so it neither blocks
    // the aim nor knocks into the player's own body.
    if (Collider* shape = pGrab->GetComponent<Collider>()) shape->SetEnabled(false);
    KickableUnit* unit = mGrabUnit.Get();
    MeshRenderer* renderer = FirstRenderer(pGrab);
    if (unit && renderer)
        unit->TransMaterialAlphaSub(renderer->material(), Shader::Find(kTransShader), MaterialAlphaValue);
}

void PlayerController::TakeOffHook(Transform* pGrab) {
    // Reverses HangOnHook: the item leaves the hook and gets its collider back, so it can be hit
    // again.
    pGrab->SetParent(nullptr);
    if (Collider* shape = pGrab->GetComponent<Collider>()) shape->SetEnabled(true);
    KickableUnit* unit = mGrabUnit.Get();
    MeshRenderer* renderer = FirstRenderer(pGrab);
    if (!unit || !renderer) return;
    auto material = renderer->material();
    unit->TransMaterialAlphaAdd(material, material->shader());
}

void PlayerController::KickOut(KickableUnit* pUnit, float pTime) {
    // A held unit must come off the hook before it is kicked, or it would stay parented to it.
    if (mIsHoldable) {
        mIsHolding = false;
        mGrabPending = false;
        if (Transform* grab = mGrabTrans.Get()) TakeOffHook(grab);
    }
    // The leg needs 0.5 s to swing up, so the wait is shortened by that much: a pull of 0.7 s
    // gives a wait of 0.2 s and an impact at 0.7 s. Pulls under 0.5 s start the swing at once.
    RealKick(pUnit, std::max(0.0f, pTime - 0.5f));
    MoveGrabLine(HandPos(), 0.3f).SetDelay(pTime);
}

void PlayerController::RealKick(KickableUnit* pKickedUnit, float pReadyTime) {
    if (!pKickedUnit) return;
    Role* role = dynamic_cast<Role*>(pKickedUnit);
    mKickEnemy = role != nullptr;
    // Enemies are judged by IsAvailable, everything else by whether it was kicked before. On
    // refusal mIsKicking is left untouched, which UpdateToNext reads to learn that a door cannot
    // be kicked.
    if (role ? !role->IsAvailable() : pKickedUnit->HasBeenKicked()) return;
    Ref<KickableUnit> unit(pKickedUnit);
    // The unit may be destroyed during the wind-up; the Ref then turns the hit into nothing.
    mDelKick = [unit](Transform* pKicker) {
        if (KickableUnit* u = unit.Get()) u->Kicked(pKicker);
    };
    mKickedUnit = unit;
    mKickDoor = pKickedUnit->GetComponent<Door>() != nullptr;
    // Set before the wait begins, so the lock target and the walk are already held during the
    // delay.
    mIsKicking = true;
    Ref<PlayerController> self(this);
    mKickTimer->StartCD(
        [self] {
            if (self) self->Kick();
        },
        pReadyTime, 1, false, false);
}

// The wind-up: the leg swings up on real time, so bullet time does not slow the kick.
void PlayerController::Kick() {
    // The player stands still for the kick; FinishKick gives the walking speed back.
    SetNavSpeed(0);
    SetACTrigger(PlayerACTrigger::TriggerKick);
    Transform* leg = MyLegTrans.Get();
    // Without a leg the hit lands at once, and Impact goes straight on to FinishKick, so the kick
    // still ends.
    if (!leg) return Impact();
    if (Animator* legAnim = leg->gameObject()->GetComponentInChildren<Animator>())
        legAnim->SetTrigger("TriggerKick");
    Ref<PlayerController> self(this);
    Tween::LocalMove(leg, Vector3::zero(), 0.5f).SetEase(Ease::OutBack).SetUpdate(true).OnComplete([self] {
        if (self) self->Impact();
    });
}

void PlayerController::Impact() {
    // This is the moment the unit is really hit, with the camera's transform passed as the kicker.
    mDelKick(mCamTrans.Get());
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound(mKickDoor ? SoundType::Kick_Door : SoundType::Kick_Normal, 1);
        audio->Shake(ShakeType::Medium, 1);
    }
    if (KickFxTemplate) {
        Transform* at = KickFxTrans.Get();
        EffectPool::Spawn(KickFxTemplate, at ? at->position() : HandPos(), Quaternion::identity());
    }
    if (Transform* cam = mCamTrans.Get())
        Tween::PunchRotation(cam, {-3, 0, 0}, 0.25f, 12, 0.5f).SetUpdate(true);
    Ref<PlayerController> self(this);
    Transform* leg = MyLegTrans.Get();
    if (!leg) return FinishKick();
    Tween::LocalMove(leg, kLegRest, 0.3f).SetUpdate(true).OnComplete([self] {
        if (self) self->FinishKick();
    });
}

void PlayerController::FinishKick() {
    if (Hook* hook = mHook.Get()) hook->SetACTrigger(HookACTrigger::TriggerIdle);
    mIsKicking = false;
    // A kick can happen in the middle of a walk; the walk then resumes at the speed that Kick had
    // set to zero.
    if (mIsToNext) {
        SwitchToWalk();
        SetNavSpeed(MoveSpeed);
        // Only the kick at the door on the way in opens the way on.
        KickableUnit* door = mNextDoor.Get();
        if (door && mKickedUnit.Get() == door) mNextDoor = nullptr;
    } else {
        SwitchToFight();
        SetNavSpeed(0);
    }
    mKickedUnit = nullptr;
    // For another 0.5 s the player still counts as acting. The cooldown runs on the same timer as
    // the wait before the kick.
    mIsCD = true;
    Ref<PlayerController> self(this);
    mKickTimer->StartCD(
        [self] {
            if (self) self->GrabCD();
        },
        0.5f, 1, false, false);
}

void PlayerController::GrabCD() {
    mIsCD = false;
}

void PlayerController::BossBT() {
    if (BulletTimeController* bt = mBTCtrl.Get()) bt->EnterBT(false);
}

// Every frame while active and not travelling: the head stays on the unit being pulled in.
void PlayerController::FollowHook() {
    Hook* hook = mHook.Get();
    Transform* grab = mGrabTrans.Get();
    // Applies only during the pull: mIsHookFollowing is set when the unit starts to come and
    // cleared by AfterGrab.
    if (hook && grab && mIsHookFollowing) hook->SetHookPos(grab->position() + mGrabOffset);
}

// Tweens on a destroyed unit or hook never complete: a grab that lost either ends here.
void PlayerController::WatchGrab() {
    if (mGrabPending && (!mGrabUnit || !mGrabTrans)) return ResetGrab();
    // Covers a swing shot too, which sets mIsGrabing but has no unit and so never sets
    // mGrabPending.
    if ((mIsGrabing || mIsHolding) && !mHook) ResetGrab();
}

void PlayerController::ResetGrab() {
    // Outdates the pending callbacks first, so nothing below can be undone by a late one.
    ++mGrabSerial;
    if (mGraspTimer) mGraspTimer->CancelCD();
    if (Hook* hook = mHook.Get()) {
        // The tween has to stop before the hook is placed, or it would move the hook away again.
        Tween::Kill(hook);
        hook->SetHookPos(HandPos());
        hook->SetACTrigger(HookACTrigger::TriggerIdle);
    }
    mIsGrabing = mIsHolding = mIsHookFollowing = mGrabPending = false;
    mGrabUnit = nullptr;
    mGrabTrans = nullptr;
}

// Lets go of whatever the line has: a held unit comes off the hook whole and falls.
void PlayerController::DropHeld() {
    Transform* grab = mGrabTrans.Get();
    // mGrabTrans can outlast a finished grab, so mGrabPending decides whether the unit is still on
    // the line.
    if (grab && mGrabPending) {
        // Must precede ResetGrab, which clears the unit that TakeOffHook needs.
        if (mIsHolding) TakeOffHook(grab);
        // Stops a pull in progress, which would otherwise go on dragging the unit while it falls.
        if (KickableUnit* unit = mGrabUnit.Get()) Tween::Kill(unit->MainDragTrans());
        if (Rigidbody* body = grab->GetComponent<Rigidbody>()) body->SetIsKinematic(false);
    }
    ResetGrab();
}
