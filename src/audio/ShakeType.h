#pragma once
#include "platform/core/EnumTable.h"

// Vibration strengths; the value is what the native layer receives.
KL_ENUM(ShakeType, Light = 0, Medium = 1, Heavy = 2)
