/*
 * Schedules a staged kick once, in Start. Both delays count from there, so KickDelay 1 with
 * FreezeAfter 0.5 stops the clock at 1.5 s.
 */
#include "enemies/RoleShowcase.h"

#include "enemies/Role.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"

KL_REGISTER(RoleShowcase, MonoBehaviour) {
    t.Field("KickTarget", &RoleShowcase::KickTarget)
        .Field("Kicker", &RoleShowcase::Kicker)
        .Field("KickDelay", &RoleShowcase::KickDelay)
        .Min(0)
        .Field("FreezeAfter", &RoleShowcase::FreezeAfter)
        .Min(0);
}

void RoleShowcase::Start() {
    if (!KickTarget) return;
    Invoke(&RoleShowcase::Kick, KickDelay);
    if (FreezeAfter > 0) Invoke(&RoleShowcase::Hold, KickDelay + FreezeAfter);
}

void RoleShowcase::Hold() {
    Time::timeScale = 0;
}

void RoleShowcase::Kick() {
    Role* role = KickTarget.Get();
    if (!role) return;
    // A role sleeps after set-up and is not available until woken, so waking has to precede the
    // kick.
    role->WakeUp();
    role->Kicked(Kicker.Get());
}
