#pragma once
#include "platform/core/EnumTable.h"

// Claw animation triggers; the names are the trigger and state names of Animations/HookClaw.
KL_ENUM(HookACTrigger, TriggerIdle = 0, TriggerReachOut = 1, TriggerGrasp = 2)
