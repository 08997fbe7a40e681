#pragma once
#include "platform/core/EnumTable.h"

// Face variants of a role; the value is the index of the face among the children of "FaceTrans".
KL_ENUM(EnemyEmoji, Normal = 0, Sexy = 1, Angry = 2, Hurt = 3, Dead = 4)

inline constexpr int kEnemyEmojiCount = 5;
