#pragma once
#include "objects/KickableUnit.h"

// An enemy or hostage character.
class Role : public KickableUnit {
public:
    // Can be aimed at and kicked.
    bool IsAvailable() const { return RoleHp > 0; }

    int RoleHp = 1;

protected:
    void AwakeInit() override {
        mMainDragTrans = transform();
        mRealGrabTrans = transform();
    }
};
