#include "objects/BreakableUnit.h"

#include "platform/core/Reflect.h"

KL_REGISTER(BreakableUnit, MonoBehaviour) {
    t.Field("NeedShatter", &BreakableUnit::NeedShatter);
}
