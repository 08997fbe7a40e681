/*
 * Finds or creates a hittable attribute at start, then calls Active on it in each frame in which
 * the rigid body is awake.
 */
#include "objects/ItemHit.h"

#include "enemies/HittableAttr.h"
#include "objects/KickableUnit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Rigidbody.h"

KL_REGISTER(ItemHit, MonoBehaviour) {
    t.Field("hittableAttr", &ItemHit::hittableAttr);
}

void ItemHit::Start() {
    rItemHit = GetComponent<Rigidbody>();
    if (hittableAttr) return;
    hittableAttr = GetComponent<HittableAttr>();
    if (hittableAttr) return;
    // Reached only when neither data nor the object supplies an attribute; one that was found
    // keeps its own strike count.
    HittableAttr* attr = gameObject()->AddComponent<HittableAttr>();
    attr->InitAttr(GetComponent<KickableUnit>(), nullptr);
    attr->SetActiveCount(DEFAULT_STRIKES);
    hittableAttr = attr;
}

void ItemHit::Update() {
    Rigidbody* body = rItemHit.Get();
    HittableAttr* attr = hittableAttr.Get();
    if (!body || !attr || body->IsSleeping()) return;
    attr->Active();
}
