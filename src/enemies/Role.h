#pragma once
#include "objects/KickableUnit.h"
#include "platform/core/Del.h"

// A character of a level other than the player: an enemy or a hostage.
class Role : public KickableUnit {
public:
    bool IsAvailable() const { return mDraggable && RoleHp >= 1; }
    void WakeUp() { mDraggable = true; }
    void Freeze() {}
    void Win() {}
    bool ReachTarget(Transform* pTrans, float pRadius) const;

    Del<> DelRoleDead;
    bool IsHostage = false;
    int RoleHp = 1;
    bool isGodLike = false;
    bool mDraggable = false;
};
