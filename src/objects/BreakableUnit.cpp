#include "objects/BreakableUnit.h"

#include "platform/core/Reflect.h"

KL_REGISTER(BreakableUnit, MonoBehaviour) {
    t.Field("NeedShatter", &BreakableUnit::NeedShatter);
}

void BreakableUnit::Fragment() {}

void BreakableUnit::AttachRigid() {}

void BreakableUnit::Crumble(bool, float) {}
