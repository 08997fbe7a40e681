#include "objects/NormalKickable.h"

#include "platform/core/Reflect.h"

KL_REGISTER(NormalKickable, KickableUnit) {}
