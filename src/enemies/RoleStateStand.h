#pragma once
#include "framework/BaseState.h"
#include "platform/core/Ref.h"

class Collider;
class Role;

// Stands idle facing nowhere in particular; walks again once the player is out of reach. Never
// attacks by itself.
class RoleStateStand : public BaseState<Role> {
public:
    void EnterState(const std::string& pLastState) override;
    void ExitState(const std::string& pNextState) override;
    void ExecuteState(float pDeltaTime) override;

private:
    Ref<Collider> mTargetCollider;
};
