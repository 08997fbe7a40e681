/*
 * Answers ray and sphere queries and passes world settings, steps and counts on to the current
 * PhysicsWorld. Calls that depend on pending component changes go through World(), which syncs
 * first; the others take the current world as it stands. A ray runs from CastInto through Bullet's
 * rayTest into a RayCollector, a sphere through contactTest into an OverlapCollector, and both put
 * each candidate through Accept. Without a world, queries come back empty and setters do nothing.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace {

// Syncing first lets a query see colliders added, moved or removed since the last step. Null when
// no world is running, so callers must check.
PhysicsWorld* World() {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (w) w->Sync();
    return w;
}

bool HitsTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

// The collider a query result names, when its layer and trigger flag pass the query's filter.
Collider* Accept(const btCollisionObject* obj, int child, uint32_t mask, bool triggers) {
    auto* o = static_cast<PhysObject*>(obj->getUserPointer());
    // ColliderAt falls back to the first collider for an index out of range, so a plain shape
    // reported with -1 still resolves.
    Collider* c = o ? o->ColliderAt(child) : nullptr;
    if (!c || !(LayerMask::Bit(c->gameObject()->layer) & mask)) return nullptr;
    if (c->isTrigger() && !triggers) return nullptr;
    return c;
}

// Collects ray hits along the segment; `closestOnly` keeps the nearest and prunes farther ones.
struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers, bool closestOnly)
        : mFrom(from), mTo(to), mMask(mask), mTriggers(triggers), mClosestOnly(closestOnly) {}

    // Lets every object through Bullet's group and mask test, because the filter is applied per
    // collider in Accept.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet puts the child's index in m_triangleIndex; a plain shape has
        // no shape info and uses child 0.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        Collider* c = Accept(r.m_collisionObject, child, mMask, mTriggers);
        // Returning the fraction unchanged lets the ray pass through a filtered collider, so it
        // cannot hide one behind it.
        if (!c) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.collider = c;
        PhysObject* o = PhysicsAccess::Of(*c);
        hit.rigidbody = o ? o->body.Get() : nullptr;
        hit.transform = c->transform();
        hit.point = FromBt(mFrom.lerp(mTo, r.m_hitFraction));
        hit.normal = FromBt(n.normalized());
        // The fraction runs from 0 to 1 over the cast segment: on a 50 m ray a fraction of 0.2 is
        // a distance of 10.
        hit.distance = (mTo - mFrom).length() * r.m_hitFraction;
        // hasHit() tests this pointer, so it must be set for Raycast to report the hit.
        m_collisionObject = r.m_collisionObject;
        if (mClosestOnly) {
            m_closestHitFraction = r.m_hitFraction;
            closest = hit;
        } else {
            hits.push_back(hit);
        }
        // When collecting all hits the fraction stays at its initial 1, so nothing is pruned.
        return m_closestHitFraction;
    }

    btVector3 mFrom, mTo;
    uint32_t mMask;
    bool mTriggers;
    bool mClosestOnly;
    std::vector<RaycastHit> hits; // every hit, unless closestOnly
    RaycastHit closest;           // with closestOnly: the nearest, when hasHit()
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const btCollisionObject* probe, uint32_t mask, bool triggers)
        : mProbe(probe), mMask(mask), mTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        bool probeIsA = a->getCollisionObject() == mProbe;
        const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
        // Bullet may pass the probe on either side; the child index must come from the other
        // object's side.
        int child = probeIsA ? cp.m_index1 : cp.m_index0;
        (void)indexA;
        (void)indexB;
        if (Collider* c = Accept(other, child, mMask, mTriggers)) found.push_back(c);
        return 0;
    }
    const btCollisionObject* mProbe;
    uint32_t mMask;
    bool mTriggers;
    std::vector<Collider*> found;
};

// The ray through the world into cb; false when there is no world or no ray to cast.
bool CastInto(RayCollector& cb, const Vector3& origin, const Vector3& direction, float maxDistance) {
    PhysicsWorld* w = World();
    // A direction shorter than about 1e-6 cannot be normalized reliably and counts as no ray.
    if (!w || direction.sqrMagnitude() < 1e-12f || maxDistance <= 0) return false;
    // The default 1e30 would overflow a float once squared for a length, so the reach stops at
    // 1e6.
    float reach = std::min(maxDistance, 1e6f);
    cb.mFrom = ToBt(origin);
    cb.mTo = ToBt(origin + direction.normalized() * reach);
    w->world().rayTest(cb.mFrom, cb.mTo, cb);
    return true;
}

} // namespace

// The nearest hit only: no list is built.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    // The end points are placeholders until CastInto fills them in.
    RayCollector cb({}, {}, layerMask, HitsTriggers(triggers), true);
    if (!CastInto(cb, origin, direction, maxDistance) || !cb.hasHit()) return false;
    hit = cb.closest;
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      uint32_t layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    RayCollector cb({}, {}, layerMask, HitsTriggers(triggers), false);
    if (!CastInto(cb, origin, direction, maxDistance)) return {};
    // Hits arrive in the order Bullet visits objects, not by distance; equal distances keep that
    // order.
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return cb.hits;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World();
    if (!w || radius <= 0) return {};
    btSphereShape sphere(radius);
    // The probe is never added to the world, so it needs no cleanup and other queries cannot find
    // it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector cb(&probe, layerMask, HitsTriggers(triggers));
    w->world().contactTest(&probe, cb);
    // A collider is reported once per contact point. Sorting by serial, the registration order,
    // makes duplicates adjacent for unique and keeps the result independent of addresses: serials
    // 7, 3, 7 become 3, 7.
    std::sort(cb.found.begin(), cb.found.end(),
              [](const Collider* a, const Collider* b) { return a->serial < b->serial; });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    return cb.found;
}

Vector3 Physics::gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->gravity() : Vector3{0, -9.81f, 0};
}

void Physics::SetGravity(const Vector3& g) {
    // Also wakes the dynamic bodies that use gravity, so sleeping ones respond to the change.
    if (PhysicsWorld* w = World()) w->SetGravity(g);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Layers outside 0 to 31 are ignored. Each valid call re-adds every object to refilter its
    // pairs, so it is costly with many objects.
    if (PhysicsWorld* w = World()) w->SetLayerCollision(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && !w->LayersCollide(layer1, layer2);
}

const PhysicsSettings& Physics::settings() {
    // Static so that a reference can be returned even when no world exists.
    static const PhysicsSettings tuned = PhysicsSettings::Tuned();
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->settings() : tuned;
}

void Physics::SetSettings(const PhysicsSettings& settings) {
    // Resets the world but leaves the rebuild to the next Sync.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetSettings(settings);
}

void Physics::Simulate(float dt) {
    // A zero or negative dt takes no step.
    if (PhysicsWorld* w = PhysicsWorld::Current(); w && dt > 0) w->FixedStep(dt);
}

int Physics::BodyCount() {
    PhysicsWorld* w = World();
    return w ? w->BodyCount() : 0;
}

int Physics::AwakeBodyCount() {
    PhysicsWorld* w = World();
    // Counts only dynamic bodies that are active, so kinematic ones are in BodyCount but not here.
    return w ? w->AwakeBodyCount() : 0;
}

std::string Physics::WorldDigest() {
    PhysicsWorld* w = World();
    return w ? w->Digest() : std::string();
}

void Physics::RebuildWorld() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) {
        w->MarkDirty();
        // Rebuilds at once instead of waiting for the next call that syncs.
        w->Sync();
    }
}
