/*
 * Delays the idle animation by a pause drawn anew on each entry, and fires it once.
 */
#include "enemies/RoleStateWait.h"

#include "enemies/Role.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"

KL_REGISTER(RoleStateWait, Reflected) {}

void RoleStateWait::EnterState(const std::string& pLastState) {
    BaseState::EnterState(pLastState);
    mRandomWait = Random::Range(0.0f, 0.3f);
    mWaitTimer = 0;
    mDone = false;
    mMaster->ChangeFace(EnemyEmoji::Normal, true);
}

void RoleStateWait::ExitState(const std::string& pNextState) {
    BaseState::ExitState(pNextState);
}

void RoleStateWait::ExecuteState(float pDeltaTime) {
    BaseState::ExecuteState(pDeltaTime);
    if (mDone) return;
    mWaitTimer += pDeltaTime;
    // With a pause of 0.12 s and steps of 0.05 s, the trigger fires on the third step, at 0.15 s.
    if (mWaitTimer < mRandomWait) return;
    mDone = true;
    mMaster->SetACTrigger(RoleACTrigger::TriggerIdle);
}
