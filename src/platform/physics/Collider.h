#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Vector3.h"

class PhysicMaterial;
class Rigidbody;
struct PhysObject;

// A collision shape on an object. Enabled and disabled as a behaviour (SetEnabled); while off
// it takes no part in contacts or queries. Without a Rigidbody on its object or an ancestor it
// is static. A trigger reports overlaps (OnTriggerEnter/Stay/Exit) instead of colliding.
class Collider : public MonoBehaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    bool isTrigger() const { return mIsTrigger; }
    void SetIsTrigger(bool trigger);
    std::shared_ptr<PhysicMaterial> material() const { return mMaterial; }
    void SetMaterial(std::shared_ptr<PhysicMaterial> material);
    // The nearest Rigidbody on this object or above it that is in the simulation.
    Rigidbody* attachedRigidbody() const;
    // The point of this collider nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    // World position of the shape's centre.
    Vector3 worldCenter() const;
    // Volume in cubic metres at the current scale (spreads a body's mass over its colliders).
    virtual float Volume() const = 0;

protected:
    // Closest point in the collider's own unscaled frame, around its centre.
    virtual Vector3 ClosestLocal(const Vector3& local, const Vector3& scale) const = 0;
    virtual Vector3 centerLocal() const = 0;
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Physics;
    friend struct PhysicsAccess;
    friend class Rigidbody;

    // Engine bookkeeping: the simulation's record holding this collider, its child index there,
    // and a serial that orders contacts stably (new at each registration). While registered,
    // the body it is listed under as a solid part (identity only, never dereferenced) and whether
    // the next Sync is to look at it again.
    PhysObject* physObject = nullptr;
    int childIndex = 0;
    uint64_t serial = 0;
    const Rigidbody* ownerKey = nullptr;
    bool shapeDirty = true;
    bool registered = false;
    bool syncQueued = false;

    bool mIsTrigger = false;
    std::shared_ptr<PhysicMaterial> mMaterial;
};
