/*
 * Ties a collider's registration in the current PhysicsWorld to its enabled state, and carries
 * closest-point queries from world space into the shape's frame and back. Shape and material
 * changes are not applied here: ShapeChanged only marks the collider, and attachedRigidbody calls
 * Sync before it reads the simulation's record.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/PhysicsWorld.h"

KL_REGISTER(Collider, MonoBehaviour) {
    t.Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
    t.Property("material", &Collider::material, &Collider::SetMaterial);
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Unregister(this);
}

void Collider::ShapeChanged() {
    // Set even when there is no current world to notify, so the change stays recorded on the
    // collider.
    shapeDirty = true;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->MarkDirty(this);
}

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value again returns before the collider is marked dirty; SetMaterial has no
    // such check.
    if (mIsTrigger == trigger) return;
    mIsTrigger = trigger;
    ShapeChanged();
}

void Collider::SetMaterial(std::shared_ptr<PhysicMaterial> material) {
    mMaterial = std::move(material);
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w || !isActiveAndEnabled()) return nullptr;
    // Must come before physObject is read, so that pending changes are taken into account.
    w->Sync();
    return physObject ? physObject->body.Get() : nullptr;
}

Vector3 Collider::worldCenter() const {
    return transform()->TransformPoint(centerLocal());
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    Quaternion r = transform()->rotation();
    Vector3 c = worldCenter();
    Vector3 s = transform()->lossyScale();
    // Undoes only translation and rotation, so distances stay in world units; the scale goes to
    // ClosestLocal separately, made absolute so that mirrored objects work.
    Vector3 local = Quaternion::Inverse(r) * (point - c);
    return c + r * ClosestLocal(local, {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}
