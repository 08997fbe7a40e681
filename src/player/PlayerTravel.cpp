/*
 * Takes the player from room to room, on foot to an entrance or by a swing to a landing point.
 * ToNext and ToSwingPos store the arrival callback and start the walk, and the update methods, run
 * each frame, watch the remaining distance. A door on the way is kicked first; a swing starts by
 * itself or waits for StartSwing. Trips end in ReadyFight, which clears the travel flags, followed
 * by Arrive, which raises the callback.
 */
#include "audio/AudioManager.h"
#include "framework/TimerUnit.h"
#include "objects/Door.h"
#include "platform/core/Debug.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/tween/Tween.h"
#include "player/Hook.h"
#include "player/LookAtSmooth.h"
#include "player/PlayerController.h"

namespace {
constexpr float kArriveDistance = 0.3f;
constexpr float kDoorStandOff = 2;
constexpr float kWalkPitch = 17;
// On the way to a swing start the view lifts a little, to where levels hang their anchors.
constexpr float kSwingLookPitch = -12;
// A footstep every stride of the walk, a little under the room's other sounds.
constexpr float kStride = 0.8f;
constexpr float kStepVolume = 0.6f;
} // namespace

void PlayerController::ToNext(Transform* pEntranceTrans, Door* pDoor, std::function<void()> pDelArrive) {
    mIsAiming = false;
    ShowCross(false);
    mDelArrive = std::move(pDelArrive);
    if (!pEntranceTrans) {
        Debug::LogWarning("The player was sent to a room without an entrance; it stays where it is");
        // The trip is closed as if completed, so whoever waits for the callback is not left
        // hanging.
        ReadyFight();
        return Arrive();
    }
    mNextEntrance = pEntranceTrans;
    mNextDoor = pDoor;
    mIsToNext = true;
    mLastStep = mTrans->position();
    const Vector3 pos = pEntranceTrans->position();
    const Vector3 forward = pEntranceTrans->forward();
    // One unit beyond the entrance and level with the player, so there is still a direction to
    // face on arrival.
    mLookTarget = pos + forward;
    mLookTarget.y = mTrans->position().y;
    // With a door the walk stops 2 short: an entrance at z 10 facing +z gives a stop at z 8, which
    // leaves room for the kick.
    const Vector3 destination = pDoor ? pos - forward * kDoorStandOff : pos;
    if (Transform* cam = mCamTrans.Get()) Tween::LocalRotate(cam, Vector3{kWalkPitch, 0, 0}, 0.5f);
    SwitchToWalk();
    SetNavSpeed(MoveSpeed);
    WalkTo(destination);
}

void PlayerController::ToSwingPos(const Vector3& pStartPos, const Vector3& pEndPos,
                                  std::function<void()> pDelArrive) {
    mIsAiming = false;
    ShowCross(false);
    mSwingEndPos = pEndPos;
    mIsToSwing = true;
    // Outlives mIsToSwing and is cleared on landing, so an anchor is still accepted after the walk
    // has ended.
    mSwingPending = true;
    mLookTarget = {pStartPos.x, mTrans->position().y, pStartPos.z};
    if (Transform* cam = mCamTrans.Get()) Tween::LocalRotate(cam, Vector3{kSwingLookPitch, 0, 0}, 0.5f);
    SwitchToWalk();
    SetNavSpeed(MoveSpeed);
    WalkTo(pStartPos);
    mDelArrive = std::move(pDelArrive);
}

float PlayerController::RemainingDistance() const {
    NavMeshAgent* agent = mAgent.Get();
    if (agent && agent->isActiveAndEnabled() && agent->isOnNavMesh()) return agent->remainingDistance();
    Vector3 d = mWalkTarget - mTrans->position();
    // Height is ignored: a target 3 higher but 0.2 away on the ground counts as 0.2, which is
    // within the arrival distance.
    d.y = 0;
    return d.magnitude();
}

void PlayerController::StepSound() {
    Vector3 moved = mTrans->position() - mLastStep;
    moved.y = 0;
    if (moved.sqrMagnitude() < kStride * kStride) return;
    // Restarts the stride from here, so any excess over 0.8 is not carried into the next step.
    mLastStep = mTrans->position();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::Footstep, kStepVolume);
}

void PlayerController::UpdateToNext() {
    if (LookAtSmooth* look = mLookCom.Get()) look->StartLookAt(mLookTarget);
    StepSound();
    // While the door is being kicked the walk waits, even though the player is already within
    // range.
    if (mIsKicking || RemainingDistance() >= kArriveDistance) return;
    SetNavSpeed(0);
    if (Door* door = mNextDoor.Get()) {
        RealKick(door, 0);
        // A door that can no longer be kicked (a bomb got it first) does not block the way.
        if (!mIsKicking) {
            mNextDoor = nullptr;
            SetNavSpeed(MoveSpeed);
        }
        // The new destination is set now, but the speed stays zero until FinishKick restores it.
        // That also clears mNextDoor, so the next arrival ends the trip.
        if (Transform* entrance = mNextEntrance.Get()) WalkTo(entrance->position());
        return;
    }
    ReadyFight();
    Arrive();
}

void PlayerController::UpdateToSwing() {
    if (LookAtSmooth* look = mLookCom.Get()) look->StartLookAt(mLookTarget);
    if (RemainingDistance() >= kArriveDistance) return;
    mIsToSwing = false;
    SetNavSpeed(0);
    Hook* hook = mHook.Get();
    if (hook && hook->Flyable) {
        SetACTrigger(PlayerACTrigger::TriggerIdle);
        ExecuteSwing(mSwingEndPos);
        return;
    }
    // No swing of its own: the player faces the landing point and waits for an anchor. The arrival
    // callback is kept for the landing.
    LookTo(mSwingEndPos);
    ReadyFight();
}

void PlayerController::StartSwing(const Vector3& pSwingPos, const Vector3& pEndPos) {
    Hook* hook = mHook.Get();
    if (!mSwingPending || !hook) return;
    // No unit is involved, so mGrabPending stays as it is and only the hook is watched.
    mIsGrabing = true;
    // The line flies at three times the grab speed: 12 units at speed 1 take 4 s.
    const float time = Vector3::Distance(pSwingPos, mTrans->position()) / (3 * LineSpeed());
    ShootLine(*hook, HandPos(), pSwingPos, time, [pEndPos](PlayerController& p) {
        p.ShakeLight();
        p.ExecuteSwing(pEndPos);
    });
}

void PlayerController::ExecuteSwing(const Vector3& pEndPos) {
    mIsGrabing = false;
    mIsSwinging = true;
    // An enabled agent would hold the body to the mesh and fight the jump tween over its position.
    if (NavMeshAgent* agent = mAgent.Get()) agent->SetEnabled(false);
    mLookTarget = {mSwingEndPos.x, mTrans->position().y, mSwingEndPos.z};
    if (Transform* cam = mCamTrans.Get()) Tween::LocalRotate(cam, Quaternion::identity(), 1.5f);
    Ref<PlayerController> self(this);
    Tween::Jump(mTrans.Get(), pEndPos, 3, 1, 1.5f).SetEase(Ease::InOutSine).OnComplete([self] {
        if (self) self->EndSwing();
    });
}

void PlayerController::EndSwing() {
    mIsSwinging = false;
    // Cleared before Arrive, whose callback may ask for the next swing and set it again.
    mSwingPending = false;
    // Enabled again before ReadyFight sets the agent's speed.
    if (NavMeshAgent* agent = mAgent.Get()) agent->SetEnabled(true);
    if (Hook* hook = mHook.Get()) {
        hook->SetHookPos(HandPos());
        hook->SetACTrigger(HookACTrigger::TriggerIdle);
    }
    if (Transform* cam = mCamTrans.Get()) Tween::PunchRotation(cam, {5, 0, 0}, 0.5f, 10, 1);
    ShakeLight();
    ReadyFight();
    Arrive();
}

void PlayerController::ReadyFight() {
    mIsToNext = mIsToSwing = mIsSwinging = false;
    SetNavSpeed(0);
    SwitchToFight();
    // The body has turned on the way, so the aiming range is centred on its present facing.
    RecountHOffset();
}

// The arrival callback is raised once, then forgotten.
void PlayerController::Arrive() {
    // Copied and cleared before the call, because the callback may start a new trip and store its
    // own; clearing afterwards would erase that one.
    Del<> arrive = mDelArrive;
    mDelArrive = nullptr;
    arrive();
}

// A destination the mesh cannot reach puts the player there at once, so the trip still ends.
void PlayerController::WalkTo(const Vector3& pPos) {
    // Kept for RemainingDistance, which measures to it when the agent is not usable.
    mWalkTarget = pPos;
    NavMeshAgent* agent = mAgent.Get();
    if (agent && agent->isActiveAndEnabled() && agent->SetDestination(pPos)) return;
    if (agent && agent->isActiveAndEnabled()) {
        agent->ResetPath();
        if (agent->Warp(pPos)) return;
    }
    // Reached when there is no enabled agent or the warp failed as well.
    mTrans->SetPosition(pPos);
}

void PlayerController::SetNavSpeed(float pSpeed) {
    if (NavMeshAgent* agent = mAgent.Get()) agent->speed = pSpeed;
}
