#include "enemies/Role.h"

#include "platform/core/Reflect.h"

KL_REGISTER(Role, KickableUnit) {
    t.Field("RoleHp", &Role::RoleHp);
}
