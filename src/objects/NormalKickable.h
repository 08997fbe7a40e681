#pragma once
#include "objects/KickableUnit.h"

// A prop the player can grab and kick (boxes, barrels); bombs and doors derive from it.
class NormalKickable : public KickableUnit {
public:
    virtual void Explode() {}
};
