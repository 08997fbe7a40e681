#pragma once
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class HittableAttr;
class Rigidbody;

// Keeps a hittable attribute live while its rigid body moves, so a prop knocked into motion
// (not only kicked) strikes the roles it runs into. Wired to "hittableAttr" in data, or to the
// object's own attribute; an object without one gets its own (master: the object's
// KickableUnit, if any; five strikes).
class ItemHit : public MonoBehaviour {
public:
    void Start() override;
    void Update() override;

    Ref<Rigidbody> rItemHit;
    Ref<HittableAttr> hittableAttr;

    static constexpr int DEFAULT_STRIKES = 5;
};
