#pragma once
#include "framework/BaseState.h"

class Role;

// Celebrates; never leaves by itself.
class RoleStateVictory : public BaseState<Role> {
public:
    void EnterState(const std::string& pLastState) override;
};
