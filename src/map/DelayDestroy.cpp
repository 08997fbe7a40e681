/*
 * Schedules the destruction of its own game object once, from Start.
 */
#include "map/DelayDestroy.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

KL_REGISTER(DelayDestroy, MonoBehaviour) {
    t.Field("DelayTime", &DelayDestroy::DelayTime).Min(0);
}

void DelayDestroy::Start() {
    Destroy(gameObject(), DelayTime);
}
