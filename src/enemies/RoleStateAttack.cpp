/*
 * Runs repeated strikes on the player while it stays close. Entry takes the target from RoleTarget
 * and starts the first swing; from then on ExecuteState times the swing and its single hit test,
 * while a timer unit counts AttackCD and sets mIsReadyAttack. A new swing needs both the running
 * one over and that flag set. ExitState cancels the countdown.
 */
#include "enemies/RoleStateAttack.h"

#include "enemies/Role.h"
#include "enemies/RoleStateWalk.h"
#include "enemies/RoleTarget.h"
#include "framework/TimerManager.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "player/PlayerController.h"

KL_REGISTER(RoleStateAttack, Reflected) {}

RoleStateAttack::~RoleStateAttack() {
    if (mAttackTimer) mAttackTimer->Destroy();
}

void RoleStateAttack::OnCreated() {
    mAttackTimer = TimerManager::Instance()->CreateTimerUnit();
}

void RoleStateAttack::EnterState(const std::string& pLastState) {
    BaseState::EnterState(pLastState);
    mMasterTrans = mMaster->transform();
    mTargetTrans = RoleTarget::Trans();
    mTargetCollider = RoleTarget::Body();
    mIsReadyAttack = true;
    AttackOnce();
    mMaster->SetSpeed(0);
}

void RoleStateAttack::AttackOnce() {
    if (Transform* target = mTargetTrans.Get()) mMaster->FaceTowards(target->position());
    mAttackFlowTimer = 0;
    mActived = false;
    mIsReadyAttack = false;
    mIsAttacking = true;
    // The state lives as long as its role; the handle guards a tick that outlives both.
    mAttackTimer->StartCD(
        [this, role = Ref<Role>(mMaster)] {
            if (role) GetReady();
        },
        mMaster->AttackCD, 1, false, false);
    mMaster->SetACTrigger(RoleACTrigger::TriggerAttack);
    mMaster->ChangeFace(EnemyEmoji::Angry, false);
}

// Reach here is one unit wider than the range at which walking turns into attacking: with
// AttackDistance 1.6 a role starts at 1.6 and gives up past 2.6, so small steps by the player
// don't flip the state.
bool RoleStateAttack::PlayerInStrikeReach() const {
    Collider* body = mTargetCollider.Get();
    return body && mMaster->ReachTarget(body, mMaster->AttackDistance + 1);
}

void RoleStateAttack::ExecuteState(float pDeltaTime) {
    BaseState::ExecuteState(pDeltaTime);
    if (mIsAttacking) {
        mAttackFlowTimer += pDeltaTime;
        if (mAttackFlowTimer >= OVER_TIME) {
            mIsAttacking = false;
        } else if (mAttackFlowTimer >= ACTIVE_TIME && !mActived) {
            mActived = true;
            if (PlayerInStrikeReach()) {
                if (PlayerController* player = RoleTarget::Player()) player->Hit();
            }
        }
        return;
    }
    // With AttackCD 2 the swing ends at 0.5 s and the role waits here until 2 s, unless the player
    // gets away first.
    if (mIsReadyAttack) AttackOnce();
    if (!PlayerInStrikeReach()) ChangeState(TypeNameOf<RoleStateWalk>());
}

void RoleStateAttack::ExitState(const std::string& pNextState) {
    BaseState::ExitState(pNextState);
    if (mAttackTimer) mAttackTimer->CancelCD();
    mIsReadyAttack = false;
    mIsAttacking = false;
    mActived = false;
    mAttackFlowTimer = 0;
}
