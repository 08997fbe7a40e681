#pragma once
#include <memory>

#include "framework/BaseState.h"
#include "platform/core/Ref.h"

class Collider;
class Role;
class TimerUnit;
class Transform;

// Swings at the player every AttackCD seconds (game time) while it stays within
// AttackDistance + 1. Each swing lasts OVER_TIME and tests its hit once, at ACTIVE_TIME.
class RoleStateAttack : public BaseState<Role> {
public:
    static constexpr float ACTIVE_TIME = 0.33f;
    static constexpr float OVER_TIME = 0.5f;

    ~RoleStateAttack() override;
    void OnCreated() override;
    void EnterState(const std::string& pLastState) override;
    void ExitState(const std::string& pNextState) override;
    void ExecuteState(float pDeltaTime) override;

private:
    void AttackOnce();
    void GetReady() { mIsReadyAttack = true; }
    bool PlayerInStrikeReach() const;

    Ref<Transform> mMasterTrans;
    Ref<Transform> mTargetTrans;
    Ref<Collider> mTargetCollider;
    std::shared_ptr<TimerUnit> mAttackTimer;
    bool mIsReadyAttack = true;
    bool mIsAttacking = false;
    float mAttackFlowTimer = 0;
    bool mActived = false;
};
