#pragma once
#include "platform/core/EnumTable.h"

// Animation triggers of the role controller; each value's name is the trigger's name and the name
// of the state it plays ("Base Layer." + name).
KL_ENUM(RoleACTrigger, TriggerIdle = 0, TriggerMove = 1, TriggerAttack = 2, TriggerHit = 3, TriggerWin = 4)
