/*
 * Fires the win animation on entry and leaves the role's speed and face alone.
 */
#include "enemies/RoleStateVictory.h"

#include "enemies/Role.h"
#include "platform/core/Reflect.h"

KL_REGISTER(RoleStateVictory, Reflected) {}

void RoleStateVictory::EnterState(const std::string& pLastState) {
    BaseState::EnterState(pLastState);
    mMaster->SetACTrigger(RoleACTrigger::TriggerWin);
}
