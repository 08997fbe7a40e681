/*
 * Chases the player: entry sets speed, animation and face, and each step renews the destination,
 * because the player moves. The target handles are taken on entry; once they are empty the role
 * gets no new destination and cannot go on to attack.
 */
#include "enemies/RoleStateWalk.h"

#include "enemies/Role.h"
#include "enemies/RoleStateAttack.h"
#include "enemies/RoleTarget.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

KL_REGISTER(RoleStateWalk, Reflected) {}

void RoleStateWalk::EnterState(const std::string& pLastState) {
    BaseState::EnterState(pLastState);
    mMasterTrans = mMaster->transform();
    mTargetTrans = RoleTarget::Trans();
    mTargetCollider = RoleTarget::Body();
    mMaster->SetSpeed(mMaster->MoveSpeed);
    mMaster->SetACTrigger(RoleACTrigger::TriggerMove);
    mMaster->ChangeFace(EnemyEmoji::Normal, false);
}

void RoleStateWalk::ExitState(const std::string& pNextState) {
    BaseState::ExitState(pNextState);
}

void RoleStateWalk::ExecuteState(float pDeltaTime) {
    BaseState::ExecuteState(pDeltaTime);
    if (Transform* target = mTargetTrans.Get()) {
        mMaster->SetDestination(target->position());
        mMaster->FaceTowards(target->position());
    }
    Collider* body = mTargetCollider.Get();
    // The radius -1 means AttackDistance, tighter than the reach at which RoleStateAttack gives
    // up.
    if (body && mMaster->ReachTarget(body, -1)) ChangeState(TypeNameOf<RoleStateAttack>());
}
