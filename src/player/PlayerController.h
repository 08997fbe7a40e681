#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Del.h"
#include "platform/core/Event.h"
#include "platform/core/InlineFunction.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ray.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "player/PlayerACTrigger.h"

class Animator;
class BulletTimeController;
class Camera;
class Collider;
class Door;
class Hook;
class KickableUnit;
class LookAtSmooth;
class NavMeshAgent;
class PanelGame;
class Prefab;
class TimerUnit;
class Tween;

// The player: life cycle, hit points and lock target (PlayerController.cpp), skins
// (PlayerSkin.cpp), the aiming input (PlayerAim.cpp: drag to turn body and camera, a ray from the
// camera finds what is under the cross-hair), grab and kick (PlayerGrab.cpp), walking and swinging
// between rooms (PlayerTravel.cpp).
//
// Reached by the rest of the game through GameManager::CurPlayer. It owns its two timers, the
// hands instance and its bound callbacks; the grabbed unit, the lock target and the rooms belong
// to the map and are held through Ref. Main thread only. Aiming runs every physics step; the
// walking, swinging and hook following every frame.
class PlayerController : public MonoBehaviour {
public:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

    // Life cycle (the level run, the lose panel, enemies).
    void InitPlayer();
    void FreezePlayer();
    void WakeUpPlayer();
    void Hit();
    void Die();
    void Reborn();
    void SetAliveStatus(bool pAlive);

    // Skins: the next owned skin, and the body and hands of the current one.
    void ChangeSkin();
    void ShowCurrentRole();

    void SetACTrigger(PlayerACTrigger pTrigger);
    void SwitchToFight();
    void SwitchToWalk();

    // Rooms and trigger objects.
    void LockTarget(Transform* pTargetTrans, bool pIsEntranceTarget = false, bool pFixDir = false);
    void UnlockTarget();
    void LookTo(const Vector3& pPos);
    void ShowArrow(bool pShow);
    // Tilts the camera to `pDegrees` of pitch (positive looks down): the opening view of a level.
    void SetViewPitch(float pDegrees);
    // An anchor is out there to aim at: the player has walked (or is walking) to a swing start.
    bool IsSwingPending() const { return mSwingPending && !mIsSwinging; }

    // Grab and kick.
    void GrabTarget(KickableUnit* pUnit);
    void KickOut(KickableUnit* pUnit, float pTime);
    void RealKick(KickableUnit* pKickedUnit, float pReadyTime);
    Tween MoveGrabLine(const Vector3& pPos, float pTime);
    float LineSpeed() const;
    void ShootLine(Hook& pHook, const Vector3& pFrom, const Vector3& pTo, float pTime,
                   InlineFunction<void(PlayerController&), 32> pOnArrive);
    void AfterGrab();
    void HookGrasp();
    void Kick();
    void FinishKick();
    void GrabCD();
    // Slow motion at a level's climax; bound from level data.
    void BossBT();

    // Travel between rooms. `pDoor` may be none; `pDelArrive` is called once, on arrival.
    void ToNext(Transform* pEntranceTrans, Door* pDoor, std::function<void()> pDelArrive);
    void ToSwingPos(const Vector3& pStartPos, const Vector3& pEndPos, std::function<void()> pDelArrive);
    void StartSwing(const Vector3& pSwingPos, const Vector3& pEndPos);
    void ReadyFight();

    // Properties.
    bool HasEnemyTarget() const;
    bool IsInBT() const;
    Collider* MyCol() const;
    Vector3 HandPos() const;
    bool IsActing() const {
        return mIsGrabing || mIsKicking || mIsToNext || mIsToSwing || mIsSwinging || mIsCD;
    }
    bool IsBTAvailable() const { return false; }
    bool IsActive() const { return mIsActive; }
    bool IsAiming() const { return mIsAiming; }
    // What the cross-hair rests on while aiming (grabbed on release); none otherwise.
    KickableUnit* AimedUnit() const;

    // The angle rules: a yaw brought next to an offset, and an angle in [-180, 180].
    static float CheckAngle(float pAngle, float pOffset);
    static float NormalizeAngle(float pAngle);

    // Outward events and callbacks.
    Event<KickableUnit*> DelLockOn;
    Event<KickableUnit*> DelGrabbed;
    Del<> DelReborn;
    Del<float> DelDie;

    // The hit points a run starts with (the game configuration's).
    int MaxHP() const;

    // Designer values (the player template); the defaults are the component's own.
    int PlayerHP = 5;
    float MoveSpeed = 8;
    Vector2 HRange{-100, 100};
    Vector2 VRange{-100, 100};
    float CamHSpeed = 5;
    float CamVSpeed = 2;
    float GrabSpeed = 1;
    uint32_t GrabMask = 256;
    Ref<Transform> RoleContainer;
    Ref<Transform> MyLegTrans;
    float LockDistance = 3;
    Ref<Transform> TargetTrans;
    Ref<Transform> KickFxTrans;
    std::shared_ptr<Prefab> KickFxTemplate;
    float MaterialAlphaValue = 0.15f;
    Ref<GameObject> mArrowSign;
    Ref<Camera> mMainCam;

    // State, written only by the controller (public so that tools and tests can read it).
    Del<Transform*> mDelKick;
    Del<> mDelArrive;
    Ref<Transform> mTrans;
    Ref<Transform> mCamTrans;
    Ref<GameObject> mHandsGo;
    Ref<Transform> mLHandTrans;
    Ref<NavMeshAgent> mAgent;
    Ref<Animator> mAnimator;
    Ref<BulletTimeController> mBTCtrl;
    Ref<LookAtSmooth> mLookCom;
    std::shared_ptr<TimerUnit> mKickTimer;
    std::shared_ptr<TimerUnit> mGraspTimer;
    bool mIsActive = false;
    bool mIsKicking = false;
    bool mIsGrabing = false;
    bool mIsToNext = false;
    bool mIsToSwing = false;
    bool mIsSwinging = false;
    bool mIsCD = false;
    bool mIsHoldable = false;
    bool mIsHolding = false;
    bool mIsHookFollowing = false;
    bool mKickDoor = false;
    bool mKickEnemy = false;
    Ref<KickableUnit> mGrabUnit;
    Ref<Transform> mGrabTrans;
    Vector3 mGrabOffset;
    Ref<Hook> mHook;
    Ray mRay;
    RaycastHit mHit;
    Ref<KickableUnit> mHitUnit;
    Vector3 mSwingPos;
    Vector3 mSwingEndPos;
    Ref<Transform> mNextEntrance;
    Ref<Door> mNextDoor;
    Vector3 mLookTarget;
    bool mIsAiming = false;
    float mRotateYOffset = 0;
    Vector2 mInitialRotation;
    Vector2 mInitalTouchPos;
    Ref<PanelGame> mGameUI;
    float mCamMoveFactor = 0.03f;

    // Lowest walking speed kept from the stored setting.
    static constexpr float kMinMoveSpeed = 0.5f;

private:
    // Skins (PlayerSkin.cpp).
    void ShowBody(int pId);
    void ShowHands(int pId);

    // Aiming (PlayerAim.cpp).
    void OnPress();
    void OnDrag();
    void OnRelease();
    bool AimStep();
    bool AimAt(const RaycastHit& pHit);
    void ShowCross(bool pShow);
    void RecountHOffset();
    void KillViewTurns();

    // Grab and kick (PlayerGrab.cpp).
    void OnLineArrived(Vector3 pStartPos, Vector3 pTargetPos, float pTime);
    void Impact();
    void FollowHook();
    void WatchGrab();
    void DropHeld();
    void ResetGrab();
    void HangOnHook(Transform* pGrab);
    void TakeOffHook(Transform* pGrab);

    // Travel (PlayerTravel.cpp).
    void UpdateToNext();
    void UpdateToSwing();
    void ExecuteSwing(const Vector3& pEndPos);
    void EndSwing();
    void WalkTo(const Vector3& pPos);
    float RemainingDistance() const;
    void Arrive();
    void SetNavSpeed(float pSpeed);

    void ShakeLight();
    Ref<Collider> mMyCol;
    // A unit grab is under way or a unit hangs on the hook.
    bool mGrabPending = false;
    // A room asked for a swing that has not landed yet; only then does an anchor take the player.
    bool mSwingPending = false;
    Ref<KickableUnit> mKickedUnit;
    Vector3 mWalkTarget;
    // Where the last footstep sounded on the walk to the next room.
    Vector3 mLastStep;
    void StepSound();
    // Increments each grab, so the callbacks of an abandoned grab do nothing.
    uint64_t mGrabSerial = 0;
    // The yaw range is re-centred when the arrival turn completes.
    uint64_t mLookSerial = 0;
};
