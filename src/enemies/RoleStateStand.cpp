/*
 * Holds the role still and watches the distance to the player's collider, which is looked up once
 * on entry. Without a player the role stays here.
 */
#include "enemies/RoleStateStand.h"

#include "enemies/Role.h"
#include "enemies/RoleStateWalk.h"
#include "enemies/RoleTarget.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"

KL_REGISTER(RoleStateStand, Reflected) {}

void RoleStateStand::EnterState(const std::string& pLastState) {
    BaseState::EnterState(pLastState);
    mTargetCollider = RoleTarget::Body();
    mMaster->SetSpeed(0);
    mMaster->SetACTrigger(RoleACTrigger::TriggerIdle);
    mMaster->ChangeFace(EnemyEmoji::Normal, true);
}

void RoleStateStand::ExitState(const std::string& pNextState) {
    BaseState::ExitState(pNextState);
}

void RoleStateStand::ExecuteState(float pDeltaTime) {
    BaseState::ExecuteState(pDeltaTime);
    Collider* target = mTargetCollider.Get();
    // The radius -1 stands for AttackDistance, so by default the role walks again once the player
    // is beyond 1.6.
    if (target && !mMaster->ReachTarget(target, -1)) ChangeState(TypeNameOf<RoleStateWalk>());
}
