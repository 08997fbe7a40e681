/*
 * Interrupts whatever the role was doing, stops it and lets a timer end the flinch. Leaving early
 * cancels that timer, so a late Recover cannot pull the role out of the state that followed.
 */
#include "enemies/RoleStateHit.h"

#include "enemies/Role.h"
#include "enemies/RoleStateStand.h"
#include "framework/TimerManager.h"
#include "platform/core/Reflect.h"

KL_REGISTER(RoleStateHit, Reflected) {}

RoleStateHit::~RoleStateHit() {
    if (mHitTimer) mHitTimer->Destroy();
}

void RoleStateHit::OnCreated() {
    mHitTimer = TimerManager::Instance()->CreateTimerUnit();
}

void RoleStateHit::EnterState(const std::string& pLastState) {
    BaseState::EnterState(pLastState);
    mLastState = pLastState;
    mMaster->DropEquipment();
    mMaster->SetACTrigger(RoleACTrigger::TriggerHit);
    mMaster->SetSpeed(0);
    mHitTimer->CancelCD();
    mHitTimer->StartCD(
        [this, role = Ref<Role>(mMaster)] {
            if (role) Recover();
        },
        RECOVER_TIME, 1, false, false);
}

void RoleStateHit::ExitState(const std::string& pNextState) {
    BaseState::ExitState(pNextState);
    if (mHitTimer) mHitTimer->CancelCD();
}

void RoleStateHit::ExecuteState(float pDeltaTime) {
    BaseState::ExecuteState(pDeltaTime);
}

void RoleStateHit::Recover() {
    // Going back to a flinch would enter this state with itself as the last one again, dropping
    // equipment every 0.5 s without end.
    if (mLastState != TypeNameOf<RoleStateHit>()) {
        ChangeState(mLastState);
        return;
    }
    ChangeState(TypeNameOf<RoleStateStand>());
}
