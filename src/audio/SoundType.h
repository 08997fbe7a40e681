#pragma once
#include "platform/core/EnumTable.h"

// Sound kinds; each plays a random clip of its sound pack. None has no clips (a silent breakable).
// After the world's sounds: an interface tap, the grab line going out and reeling its catch in,
// a hit on the player, the win and loss jingles, a footstep on the walk between rooms, and the
// music loops of the main panel and of play.
KL_ENUM(SoundType, None = -1, Kick_Normal = 0, Kick_Door = 1, Enemy_Die = 2, Crumble_Wood = 3,
        Crumble_Pot = 4, Crumble_Wall = 5, Fall_Water = 6, Bomb_Explode = 7, UI_Tap = 8, Hook_Launch = 9,
        Hook_Reel = 10, Player_Hit = 11, Level_Win = 12, Level_Lose = 13, Footstep = 14, Music_Main = 15,
        Music_Play = 16)
