#pragma once
#include <memory>
#include <string>

#include "framework/BaseState.h"

class Role;
class TimerUnit;

// A flinch: drops a piece of equipment and returns after 0.5 s (game time) to the state it
// interrupted (no state when there was none; RoleStateStand when that was a flinch itself).
class RoleStateHit : public BaseState<Role> {
public:
    static constexpr float RECOVER_TIME = 0.5f;

    ~RoleStateHit() override;
    void OnCreated() override;
    void EnterState(const std::string& pLastState) override;
    void ExitState(const std::string& pNextState) override;
    void ExecuteState(float pDeltaTime) override;

private:
    void Recover();

    std::string mLastState;
    std::shared_ptr<TimerUnit> mHitTimer;
};
