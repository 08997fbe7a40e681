#pragma once
#include "platform/core/EnumTable.h"

// Body animation triggers; the names are the trigger and state names of Animations/PlayerBody.
KL_ENUM(PlayerACTrigger, TriggerIdle = 0, TriggerFight = 1, TriggerWalk = 2, TriggerKick = 3)
