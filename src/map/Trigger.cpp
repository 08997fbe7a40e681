/*
 * Relays physics contacts to listeners through Pass, which is the one place that tests IsEnabled.
 * The object handed over is null when the contact has no collider, so listeners must check it.
 */
#include "map/Trigger.h"

#include "map/ColliderObject.h"
#include "platform/core/Reflect.h"

KL_REGISTER(Trigger, MonoBehaviour) {
    t.Field("IsEnabled", &Trigger::IsEnabled);
}

void Trigger::OnTriggerEnter(Collider* other) {
    Pass(onTriggerEnter, other);
}
void Trigger::OnTriggerStay(Collider* other) {
    Pass(onTriggerStay, other);
}
void Trigger::OnTriggerExit(Collider* other) {
    Pass(onTriggerExit, other);
}

void Trigger::Pass(const Del<GameObject*>& pDel, Collider* pOther) const {
    if (!IsEnabled) return;
    pDel(ColliderObject(pOther));
}
