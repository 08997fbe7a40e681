#include "platform/physics/internal/Settler.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/internal/PhysicsWorld.h"

// Per-step damping and sleep thresholds of the awake bodies, from the contacts of the last
// step (see PhysicsSettings: settling, contact spin loss, sleeping only at rest).
void Settler::Settle(const PhysicsSettings& settings, const std::vector<PhysObject*>& bodies) {
    bool damp = settings.settleDamping > 0 || settings.contactAngularDamping > 0;
    if (!damp && !settings.sleepOnlyAtRest) return;
    float slowLinear = settings.sleepLinear * settings.settleSpeed;
    float slowAngular = settings.sleepAngular * settings.settleSpeed;
    float keepSlow = std::exp(-settings.settleDamping);
    float keepSpin = std::exp(-settings.contactAngularDamping);
    for (PhysObject* o : bodies) {
        btRigidBody* rb = o->rigid();
        if (!o->isDynamic || !rb->isActive()) continue;
        if (damp) {
            bool slowSpin = rb->getAngularVelocity().length2() < slowAngular * slowAngular;
            bool slow =
                o->touching && slowSpin && rb->getLinearVelocity().length2() < slowLinear * slowLinear;
            bool tumbling = o->touching && !o->rolls && !slowSpin;
            float keepLinear = (1.0f - o->linearDamping) * (slow ? keepSlow : 1.0f);
            float keepAngular =
                (1.0f - o->angularDamping) * (slow ? keepSlow : 1.0f) * (tumbling ? keepSpin : 1.0f);
            rb->setDamping(1.0f - keepLinear, 1.0f - keepAngular);
        }
        if (settings.sleepOnlyAtRest) {
            bool counts = o->touching || o->rig >= 0;
            rb->setSleepingThresholds(counts ? settings.sleepLinear : 0.0f,
                                      counts ? settings.sleepAngular : 0.0f);
            // A rig's joints keep its limbs jittering, which would read as gathering speed.
            if (o->rig < 0) CheckGatheringSpeed(settings, *o);
        }
    }
}

// A body whose speed grew by a quarter of the sleep threshold since its time towards sleep
// began is getting going (tipping over from rest), not resting: its time starts again.
void Settler::CheckGatheringSpeed(const PhysicsSettings& settings, PhysObject& o) {
    btRigidBody* rb = o.rigid();
    float speed = rb->getLinearVelocity().length();
    float spin = rb->getAngularVelocity().length();
    bool gathering = speed > o.restSpeed + 0.25f * settings.sleepLinear ||
                     spin > o.restSpin + 0.25f * settings.sleepAngular;
    if (rb->getDeactivationTime() <= 0 || gathering) {
        if (gathering) rb->activate(true);
        o.restSpeed = speed;
        o.restSpin = spin;
        return;
    }
    o.restSpeed = std::min(o.restSpeed, speed);
    o.restSpin = std::min(o.restSpin, spin);
}
