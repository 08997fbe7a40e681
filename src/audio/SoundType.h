#pragma once
#include "platform/core/EnumTable.h"

// Sound kinds; each plays a random clip of its sound pack. None has no clips (a silent breakable).
KL_ENUM(SoundType, None = -1, Kick_Normal = 0, Kick_Door = 1, Enemy_Die = 2, Crumble_Wood = 3,
        Crumble_Pot = 4, Crumble_Wall = 5, Fall_Water = 6, Bomb_Explode = 7)
