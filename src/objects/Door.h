#pragma once
#include "objects/NormalKickable.h"

// A kickable door in a room's entrance.
class Door : public NormalKickable {};
