#pragma once
#include "objects/NormalKickable.h"

// A door on the way into a room: kicked open once.
class Door : public NormalKickable {
protected:
    void AwakeInit() override;
};
