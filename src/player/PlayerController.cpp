/*
 * Resolves the player's components and timers, counts its hit points down to death and back, holds
 * the lock target and picks the one movement step that runs each frame. Awake has to run first,
 * because it fills the transform and timers that other methods dereference without a check.
 * InitPlayer then starts a run by raising mIsActive, which Update requires before it walks, swings
 * or moves the hook. Freezing and death lower that flag; WakeUpPlayer and Reborn raise it again.
 */
#include "player/PlayerController.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "enemies/Role.h"
#include "flow/GameConfig.h"
#include "flow/Settings.h"
#include "framework/TimerManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Reflect.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "player/BulletTimeController.h"
#include "player/Hook.h"
#include "player/LookAtSmooth.h"
#include "ui/PanelGame.h"
#include "ui/UIManager.h"

KL_REGISTER(PlayerController, MonoBehaviour) {
    // Each member is registered under a string, so renaming the C++ member leaves the registered
    // name intact as long as the string stays the same.
    t.Field("PlayerHP", &PlayerController::PlayerHP)
        .Field("MoveSpeed", &PlayerController::MoveSpeed)
        .Min(0)
        .Field("HRange", &PlayerController::HRange)
        .Range(-180, 180)
        .Field("VRange", &PlayerController::VRange)
        .Range(-100, 100)
        .Field("CamHSpeed", &PlayerController::CamHSpeed)
        .Field("CamVSpeed", &PlayerController::CamVSpeed)
        .Field("GrabSpeed", &PlayerController::GrabSpeed)
        .Field("GrabMask", &PlayerController::GrabMask)
        .Field("RoleContainer", &PlayerController::RoleContainer)
        .Required()
        .Field("MyLegTrans", &PlayerController::MyLegTrans)
        .Required()
        .Field("LockDistance", &PlayerController::LockDistance)
        .Min(0)
        .Field("KickFxTrans", &PlayerController::KickFxTrans)
        .Field("KickFxTemplate", &PlayerController::KickFxTemplate)
        .Field("MaterialAlphaValue", &PlayerController::MaterialAlphaValue)
        .Range(0, 1)
        .Field("mArrowSign", &PlayerController::mArrowSign)
        .Field("mMainCam", &PlayerController::mMainCam)
        .Required();
    t.Method("BossBT", &PlayerController::BossBT)
        .Method("ShowCurrentRole", &PlayerController::ShowCurrentRole)
        .Method("ChangeSkin", &PlayerController::ChangeSkin)
        .Method("UnlockTarget", &PlayerController::UnlockTarget);
}

void PlayerController::Awake() {
    mMyCol = GetComponent<Collider>();
    mTrans = transform();
    if (Camera* cam = mMainCam.Get()) mCamTrans = cam->transform();
    mAgent = GetComponent<NavMeshAgent>();
    // The agent moves the body but must not turn it: the look component and the LookTo tween set
    // the facing, and a second writer would pull against them.
    if (NavMeshAgent* agent = mAgent.Get()) agent->updateRotation = false;
    mBTCtrl = GetComponent<BulletTimeController>();
    mLookCom = GetComponent<LookAtSmooth>();
    mKickTimer = TimerManager::Instance()->CreateTimerUnit();
    mGraspTimer = TimerManager::Instance()->CreateTimerUnit();
    if (BulletTimeController* bt = mBTCtrl.Get()) {
        Ref<PlayerController> self(this);
        // Drops the lock target through a Ref, so the callback does nothing once the controller is
        // gone.
        bt->DelExit = [self] {
            if (self) self->UnlockTarget();
        };
    }
    // Reads mTrans, so it has to come after the assignment above.
    RecountHOffset();
}

void PlayerController::OnDestroy() {
    // The null tests cover an object destroyed before Awake created its timers.
    if (mKickTimer) mKickTimer->Destroy();
    if (mGraspTimer) mGraspTimer->Destroy();
}

// Life cycle --------------------------------------------------------------------------------

namespace {
int ConfiguredHP() {
    auto config = GameConfig::Instance();
    // The fallback of 5 matches the default of the PlayerHP field. The value is read again on each
    // call rather than cached.
    return config ? config->PlayerHP : 5;
}
} // namespace

int PlayerController::MaxHP() const {
    return ConfiguredHP();
}

void PlayerController::InitPlayer() {
    // Replaces the designer's value, just as the next line does for MoveSpeed.
    PlayerHP = ConfiguredHP();
    // A stored speed of 0.2 is raised to 0.5, while 8 is kept, so a bad setting cannot leave the
    // player unable to walk.
    MoveSpeed = std::max(kMinMoveSpeed, Settings::Instance()->GetFloat(SettingKey::Value_MoveSpeed));
    mIsActive = true;
    ShowCurrentRole();
    UIManager* ui = UIManager::Instance();
    // May stay null; Hit and Reborn then skip the panel.
    mGameUI = ui ? ui->GetUI<PanelGame>() : nullptr;
}

void PlayerController::FreezePlayer() {
    // Halts the per-frame steps only. The collider and the look component stay as they are, unlike
    // in SetAliveStatus.
    mIsActive = false;
    SwitchToFight();
    if (Hook* hook = mHook.Get()) hook->SetACTrigger(HookACTrigger::TriggerIdle);
    ShowCross(false);
}

void PlayerController::WakeUpPlayer() {
    mIsActive = true;
    ShowCross(true);
}

// A dead player takes no more hits until Reborn gives the hit points back.
void PlayerController::Hit() {
    if (PlayerHP <= 0) return;
    PlayerHP--;
    if (PanelGame* ui = mGameUI.Get()) {
        ui->HitBlink();
        ui->SetHitPoints(PlayerHP, ConfiguredHP());
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->Shake(ShakeType::Light, 0.8f);
        audio->PlaySound(SoundType::Player_Hit, 1);
    }
    // Comes last, so the panel already shows 0 when the death callbacks run.
    if (PlayerHP <= 0) Die();
}

void PlayerController::Die() {
    if (NavMeshAgent* agent = mAgent.Get()) {
        // Making the current position the destination ends any walk in progress.
        agent->SetDestination(mTrans->position());
        agent->speed = 0;
    }
    SetAliveStatus(false);
    // Raised after the status change, so listeners find the player inactive and its collider off.
    DelDie(0.0f);
}

void PlayerController::SetAliveStatus(bool pAlive) {
    mIsActive = pAlive;
    if (Collider* col = mMyCol.Get()) col->SetEnabled(pAlive);
    if (LookAtSmooth* look = mLookCom.Get()) look->SetEnabled(pAlive);
}

void PlayerController::Reborn() {
    // Hit ignores a player at zero, so the points must be back before the player counts as alive
    // again.
    PlayerHP = ConfiguredHP();
    if (PanelGame* ui = mGameUI.Get()) ui->SetHitPoints(PlayerHP, ConfiguredHP());
    SwitchToFight();
    SetAliveStatus(true);
    DelReborn();
}

// Animation ---------------------------------------------------------------------------------

void PlayerController::SetACTrigger(PlayerACTrigger pTrigger) {
    Animator* animator = mAnimator.Get();
    if (!animator) return;
    // An Animator keeps a trigger set until a transition uses it, so a leftover one could fire
    // after the new one. Only triggers that share their name with a state on layer 0 are cleared.
    for (const auto& entry : KlEnumTable(static_cast<PlayerACTrigger*>(nullptr)).entries) {
        if (animator->HasState(0, entry.first)) animator->ResetTrigger(entry.first);
    }
    // The enum names double as the Animator's parameter names and must match them exactly.
    animator->SetTrigger(EnumName(pTrigger));
}

void PlayerController::SwitchToFight() {
    Hook* hook = mHook.Get();
    // With the hook shown, the hands come back and the body idles; without it, the fight pose is
    // used. SwitchToWalk hides the same hands, so the two methods work as a pair.
    if (hook && hook->HookShow) {
        if (GameObject* hands = mHandsGo.Get()) hands->SetActive(true);
        SetACTrigger(PlayerACTrigger::TriggerIdle);
        return;
    }
    SetACTrigger(PlayerACTrigger::TriggerFight);
}

void PlayerController::SwitchToWalk() {
    Hook* hook = mHook.Get();
    if (hook && hook->HookShow) {
        if (GameObject* hands = mHandsGo.Get()) hands->SetActive(false);
    }
    SetACTrigger(PlayerACTrigger::TriggerWalk);
}

// Targets -----------------------------------------------------------------------------------

void PlayerController::LockTarget(Transform* pTargetTrans, bool pIsEntranceTarget, bool) {
    // The target cannot be replaced in mid-kick, though UnlockTarget can still clear it.
    if (mIsKicking || TargetTrans == pTargetTrans) return;
    TargetTrans = pTargetTrans;
    if (LookAtSmooth* look = mLookCom.Get()) look->RotateSpeed = pIsEntranceTarget ? 240.0f : 220.0f;
}

void PlayerController::UnlockTarget() {
    TargetTrans = nullptr;
}

bool PlayerController::HasEnemyTarget() const {
    Transform* target = TargetTrans.Get();
    if (!target) return false;
    Role* role = target->GetComponent<Role>();
    if (!role || role->RoleHp <= 0) return false;
    // The limit itself is outside: with a LockDistance of 3, an enemy at 2.9 counts and one at 3.0
    // does not.
    return Vector3::Distance(mTrans->position(), target->position()) < LockDistance;
}

Collider* PlayerController::MyCol() const {
    return mMyCol.Get();
}

bool PlayerController::IsInBT() const {
    BulletTimeController* bt = mBTCtrl.Get();
    return bt && bt->IsInBT();
}

Vector3 PlayerController::HandPos() const {
    Transform* hand = mLHandTrans.Get();
    // Falls back to the body's position, so a line has a starting point even without a hand.
    return hand ? hand->position() : mTrans->position();
}

// The turn completes in 0.3 s; only then is the yaw range centred on the new facing.
void PlayerController::LookTo(const Vector3& pPos) {
    Transform* body = mTrans.Get();
    // The point is levelled to the body's height so that the turn does not tilt it.
    Vector3 point{pPos.x, body->position().y, pPos.z};
    // A point within about a millimetre gives no direction to face.
    if ((point - body->position()).sqrMagnitude() < 1e-6f) return;
    Ref<PlayerController> self(this);
    // A second turn begun within 0.3 s makes the first one's completion stale, so only the latest
    // turn recentres the range.
    uint64_t serial = ++mLookSerial;
    Tween::LookAt(body, point, 0.3f).OnComplete([self, serial] {
        if (self && self->mLookSerial == serial) self->RecountHOffset();
    });
}

void PlayerController::SetViewPitch(float pDegrees) {
    if (Transform* cam = mCamTrans.Get()) cam->SetLocalEulerAngles({pDegrees, 0, 0});
}

void PlayerController::ShowArrow(bool pShow) {
    if (GameObject* arrow = mArrowSign.Get()) arrow->SetActive(pShow);
}

void PlayerController::ShakeLight() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Shake(ShakeType::Light, 0.8f);
}

// Loops -------------------------------------------------------------------------------------

void PlayerController::Update() {
    // Runs before the active test, so a grab that lost its unit or hook is cleaned up even while
    // the player is frozen or dead.
    WatchGrab();
    if (!mIsActive) return;
    // The order sets the priority: the walk to a room, the walk to a swing start, the swing
    // itself, and the hook only when none of these is under way.
    if (mIsToNext) return UpdateToNext();
    if (mIsToSwing) return UpdateToSwing();
    if (mIsSwinging) {
        if (LookAtSmooth* look = mLookCom.Get()) look->StartLookAt(mLookTarget);
        return;
    }
    FollowHook();
}

// Angles ------------------------------------------------------------------------------------

float PlayerController::NormalizeAngle(float pAngle) {
    // Shifts by a single turn, so 270 becomes -90, but an input beyond 540 would still be out of
    // range.
    if (pAngle > 180) pAngle -= 360;
    if (pAngle < -180) pAngle += 360;
    return pAngle;
}

float PlayerController::CheckAngle(float pAngle, float pOffset) {
    // Picks the equivalent yaw within half a turn of the offset: 350 with an offset of 10 exceeds
    // 190 and becomes -10, and -170 with an offset of 170 becomes 190. Clamping around the offset
    // then works across the wrap.
    if (pAngle > pOffset + 180) pAngle -= 360;
    if (pAngle < pOffset - 180) pAngle += 360;
    return pAngle;
}

void PlayerController::RecountHOffset() {
    mRotateYOffset = NormalizeAngle(mTrans->localEulerAngles().y);
}
