#pragma once
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundType.h"
#include "enemies/EmojiType.h"
#include "enemies/EnemyEmoji.h"
#include "enemies/HitMapDetector.h"
#include "enemies/HittableAttr.h"
#include "enemies/RoleACTrigger.h"
#include "framework/FSM.h"
#include "objects/KickableUnit.h"
#include "platform/core/Del.h"
#include "platform/core/Ref.h"

class Animator;
class Collider;
class Emoji;
class GameObject;
class MeshRenderer;
class NavMeshAgent;
class Prefab;
class Rigidbody;
class Shield;

// Every character of a level but the player: enemies that walk up and strike, hostages that
// stand by. A kickable unit on a rag-doll rig whose bodies stay kinematic (following the
// animator) until the role is grabbed or dies. Its behaviour over time is an FSM<Role> run once
// per physics step.
//
// Rig (checked when the template loads): a child "Grab" with a FixedJoint (the drag handle);
// a pelvis bone named "pelvis" (or "basic_rig Pelvis", "hips_s"); a bone "head" that may hold
// "FaceTrans" with the five faces in EnemyEmoji order; the main Rigidbody, Collider and
// NavMeshAgent on the role's object and an Animator on or below it whose controller has a state
// and a trigger for every RoleACTrigger.
//
// Life: asleep after set-up (no state, not available) -> WakeUp -> states (enemies) or no state
// (hostages) -> grabbed (limp, no state) or dead (Die: rag-doll simulated, machine off,
// DelRoleDead raised once). A god-like hostage never dies: a lethal hit leaves it unavailable.
class Role : public KickableUnit {
public:
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& pCollision) override;

    // Awake, RoleHp >= 1 and not flinching: the player may aim at it, kick it, hurt it.
    bool IsAvailable() const;

    void WakeUp();
    // Stops a living, awake role where it stands and makes it wait (game over).
    void Freeze();
    void Attack();
    // Celebrates (a hostage when its room is cleared).
    void Win();
    void SetDestination(const Vector3& pPos);
    void SetSpeed(float pSpeed);
    void SetColTrigger(bool pIsTrigger);
    void SetACTrigger(RoleACTrigger pTrigger);
    // Horizontal reach test; a radius <= 0 stands for AttackDistance.
    bool ReachTarget(const Collider* pTargetCollider, float pRadius) const;
    bool ReachTarget(const Transform* pTrans, float pRadius) const;
    // Turns the role about the vertical to face pTarget (the states' look-at).
    void FaceTowards(const Vector3& pTarget);
    void ChangeFace(EnemyEmoji pEmoji, bool pIgnoreSex);
    // Drops the next loose equipment piece, pushed backwards.
    void DropEquipment();
    // On: the rag-doll is simulated (animator off, bodies dynamic, colliders on). Off: the bones
    // follow the animator again.
    void SetDollBodiesActive(bool pActive);

    bool GrabTo(const Vector3& pPos, float pTime, std::function<void()> pDelComplete) override;
    void Kicked(Transform* pKickerTrans) override;

    // The name of the state machine's current state; empty for none.
    const std::string& CurrentStateName() const;
    FSM<Role>* StateMachine() const { return mFSM.get(); }
    bool IsDraggable() const { return mDraggable; }
    Transform* BodyTrans() const { return mBodyTrans.Get(); }
    Transform* FaceTrans() const { return mFaceTrans.Get(); }
    Emoji* RoleEmoji() const;
    const std::vector<Ref<Rigidbody>>& DollBodies() const { return mDollBodies; }
    const std::vector<Ref<Shield>>& Shields() const { return mShields; }
    const std::vector<Ref<Rigidbody>>& EquipmentRigids() const { return mEquipmentRigids; }
    const std::shared_ptr<HittableAttrGroup>& HAttrList() const { return mHAttrList; }
    const std::shared_ptr<HitMapDetectorGroup>& HMDList() const { return mHMDList; }
    Rigidbody* MainBody() const;
    Collider* MainCollider() const;
    NavMeshAgent* Agent() const;
    Animator* RoleAnimator() const;

    Del<> DelRoleDead;
    std::vector<Ref<Rigidbody>> mEquipmentRigids;
    std::vector<Ref<Shield>> mShields;
    bool IsHostage = false;
    bool IsFemale = false;
    bool IsBoss = false;
    bool InitStay = false;
    int RoleHp = 1;
    float MoveSpeed = 1.1f;
    float AttackDistance = 1.6f;
    float AttackCD = 2;
    bool isGodLike = false;
    // Awake and grabbable; written by the role (WakeUp, a god-like death), read through IsAvailable.
    bool mDraggable = false;

protected:
    void AwakeInit() override;
    void HandleGrab() override;
    void FallDown(const Collision& pCollision) override;

private:
    void SwitchState(const std::string& pState);
    void InitShiled();
    bool UseShield();
    void SetGrabTrans(Shield* pFront);
    void PrepareStates();
    void InitDollBodies();
    bool IsEquipment(const Rigidbody& pBody) const;
    void AddHitParts(GameObject* pPart);
    void EnableHitAttrs();
    void DelayActiveHMD();
    void OnHitMap(int pType);
    static void PlayImpact(SoundType pType, float pVolume);
    void SetGrey();
    void KickedWithDir(Vector3 pDirection);
    void DieBurst(const Vector3& pDirection);
    void Die();
    void HandleCollision(const Collision& pCollision);
    Transform* BloodParent() const;

    Ref<Transform> mBodyTrans;
    Ref<Transform> mFaceTrans;
    Ref<Transform> mTrans;
    std::vector<Ref<MeshRenderer>> mRenderers;
    Ref<NavMeshAgent> mAgent;
    Ref<Animator> mAnimator;
    Ref<Rigidbody> mBody;
    Ref<Collider> mCol;
    Ref<Emoji> mEmoji;
    std::vector<Ref<GameObject>> mFaces;
    std::vector<Ref<Rigidbody>> mDollBodies;
    std::shared_ptr<HittableAttrGroup> mHAttrList;
    std::shared_ptr<HitMapDetectorGroup> mHMDList;
    std::unique_ptr<FSM<Role>> mFSM;
    bool mGrabbed = false;
    std::shared_ptr<Prefab> mBloodFX;
};
