#pragma once
#include "framework/BaseState.h"
#include "platform/core/Ref.h"

class Collider;
class Role;
class Transform;

// Walks up to the player on the navigation mesh, facing it; attacks once within reach.
class RoleStateWalk : public BaseState<Role> {
public:
    void EnterState(const std::string& pLastState) override;
    void ExitState(const std::string& pNextState) override;
    void ExecuteState(float pDeltaTime) override;

private:
    Ref<Transform> mMasterTrans;
    Ref<Transform> mTargetTrans;
    Ref<Collider> mTargetCollider;
};
