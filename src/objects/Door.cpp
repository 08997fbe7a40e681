#include "objects/Door.h"

#include "platform/core/Reflect.h"

KL_REGISTER(Door, NormalKickable) {}
