#pragma once
#include <functional>

#include "platform/core/Del.h"
#include "platform/core/Event.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

class Door;
class KickableUnit;
class PanelGame;

// The player: hit points, walking speed, the aiming input (drag to turn body and camera), the
// first tap that starts the level, hits, death and revive.
class PlayerController : public MonoBehaviour {
public:
    void Awake() override;
    void FixedUpdate() override;

    void InitPlayer();
    void FreezePlayer();
    void WakeUpPlayer();
    void Hit();
    void Die();
    void Reborn();
    void SetAliveStatus(bool pAlive);
    bool IsActive() const { return mIsActive; }
    bool IsAiming() const { return mIsAiming; }
    // Wears the next unlocked skin (wrapping), saves the record and shows it.
    void ChangeSkin();
    // Shows the worn skin on the player's hands and leg.
    void ShowCurrentRole();
    // Shows or hides the arrow sign near the player (rooms and guide markers).
    void ShowArrow(bool pShow);
    // Rooms keep the player's lock target on an enemy, their entrance or their focus point.
    void LockTarget(Transform* pTargetTrans, bool pIsEntranceTarget, bool pFixDir);
    // The lock target is a living role within LockDistance.
    bool HasEnemyTarget() const;
    bool IsInBT() const { return false; }
    // Grabbing, kicking, travelling or cooling down: the aiming input is not read.
    bool IsActing() const { return false; }
    void LookTo(const Vector3& pPos);
    // Leads the player into the next room; pDelArrive is raised on arrival.
    void ToNext(Transform* pEntranceTrans, Door* pDoor, std::function<void()> pDelArrive);
    void ToSwingPos(const Vector3& pStartPos, const Vector3& pEndPos, std::function<void()> pDelArrive);

    Del<float> DelDie;
    Del<> DelReborn;
    // Every aiming step while nothing is held: the unit under the cross-hair, or none.
    Event<KickableUnit*> DelLockOn;
    // On release, right after a grab of that unit has started.
    Event<KickableUnit*> DelGrabbed;

    int PlayerHP = 7;
    float MoveSpeed = 8;
    float CamHSpeed = 0.15f;
    float CamVSpeed = 0.06f;
    Vector2 HRange{-60, 60};
    Vector2 VRange{-30, 40};
    Ref<Transform> CamTrans;
    Ref<GameObject> mArrowSign;
    float LockDistance = 3;
    Ref<Transform> TargetTrans;

    bool mIsActive = false;
    bool mIsAiming = false;
    Ref<PanelGame> mGameUI;

private:
    void OnPress();
    void OnDrag();
    void OnRelease();
    void RecountHOffset();
    static float Normalised(float angle);
    static float CheckAngle(float pAngle, float pOffset);

    float mCamMoveFactor = 1;
    float mRotateYOffset = 0;
    Vector2 mInitalTouchPos;
    Vector2 mInitialRotation;
};
