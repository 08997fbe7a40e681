#include "enemies/Role.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"

KL_REGISTER(Role, KickableUnit) {
    t.Field("IsHostage", &Role::IsHostage)
        .Field("RoleHp", &Role::RoleHp)
        .Field("isGodLike", &Role::isGodLike);
}

bool Role::ReachTarget(Transform* pTrans, float pRadius) const {
    if (!pTrans) return false;
    Vector3 d = pTrans->position() - transform()->position();
    d.y = 0;
    return d.magnitude() <= pRadius;
}
