#pragma once
#include "platform/core/EnumTable.h"

// Emoji icons shown over a role; the value is the icon's index in Emoji::mEmojis.
KL_ENUM(EmojiType, None = -1, Cry = 0, Happy = 1, Kiss = 2)
