#pragma once
#include "platform/core/EnumTable.h"

// Easing curves: map a tween's linear progress 0..1 to the eased progress. Every curve gives 0
// at 0 and 1 at 1; the back curves overshoot in between. OutQuad is the default of every tween.
KL_ENUM(Ease, Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine,
        InBack, OutBack, InOutBack, OutBounce)

// Eased progress of `t` (clamped to 0..1).
float EaseValue(Ease ease, float t);
