#pragma once
#include "platform/core/EnumTable.h"

// Keys of the settings record; values are stored under the key's name.
KL_ENUM(SettingKey, Toggle_Sound = 0, Toggle_Vibrate = 1, Value_MoveSpeed = 2)
