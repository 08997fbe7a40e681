#pragma once
#include "framework/BaseState.h"

class Role;

// A frozen role: falls idle after a random pause of up to 0.3 s, so a crowd does not move in
// step. Never leaves by itself.
class RoleStateWait : public BaseState<Role> {
public:
    void EnterState(const std::string& pLastState) override;
    void ExitState(const std::string& pNextState) override;
    void ExecuteState(float pDeltaTime) override;

private:
    float mWaitTimer = 0;
    float mRandomWait = 0;
    bool mDone = false;
};
