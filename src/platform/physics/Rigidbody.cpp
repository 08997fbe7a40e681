/*
 * Keeps a body's settings and passes reads, velocity writes and forces on to its Bullet body. The
 * property setters only store a value and raise dirty flags through Changed; Bullet is not touched
 * there. The velocity, pose, force and sleep methods start with Live, which syncs the world before
 * handing over the Bullet body, so an edit made just before a force already counts. Without a live
 * body, velocities are held in the pending fields, poses come from the transform, and forces,
 * waking and sleeping do nothing.
 */
#include "platform/physics/Rigidbody.h"

#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace {

// The body as the simulation holds it, brought up to date first; null while not simulated.
btRigidBody* Live(const Rigidbody* b) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w || !b->isActiveAndEnabled()) return nullptr;
    // Sync runs before the record is fetched, because the record is null until the body has
    // entered the world.
    w->Sync();
    PhysObject* o = PhysicsAccess::Of(*b);
    return o ? o->rigid() : nullptr;
}

} // namespace

KL_REGISTER(Rigidbody, MonoBehaviour) {
    t.Property("mass", &Rigidbody::mass, &Rigidbody::SetMass).Min(1e-6);
    t.Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag).Min(0);
    t.Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag).Min(0);
    t.Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity);
    t.Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic);
    t.Property("freezeRotation", &Rigidbody::freezeRotation, &Rigidbody::SetFreezeRotation);
    t.Property("collisionDetectionMode", &Rigidbody::collisionDetectionMode,
               &Rigidbody::SetCollisionDetectionMode);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Unregister(this);
}

// Two flags work together: the body's own says which body changed, the world's says there is
// something to look for. With no current world the body's flag stays set.
void Rigidbody::Changed() {
    propsDirty = true;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->MarkPropsDirty();
}

void Rigidbody::SetMass(float mass) {
    // Zero, negative and NaN masses all fail the test and become 1e-6, the same floor the
    // registered property declares.
    mMass = mass > 0 ? mass : 1e-6f;
    Changed();
}
void Rigidbody::SetDrag(float drag) {
    mDrag = drag;
    Changed();
}
void Rigidbody::SetAngularDrag(float drag) {
    mAngularDrag = drag;
    Changed();
}
void Rigidbody::SetUseGravity(bool use) {
    mUseGravity = use;
    Changed();
}
void Rigidbody::SetIsKinematic(bool kinematic) {
    // Setting the same value again leaves the body clean, so it causes no new read of its
    // properties.
    if (mIsKinematic == kinematic) return;
    mIsKinematic = kinematic;
    Changed();
}
void Rigidbody::SetFreezeRotation(bool freeze) {
    mFreezeRotation = freeze;
    Changed();
}
void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    mMode = mode;
    Changed();
}

// Before the body is simulated this returns the pending value, so a velocity set early reads back
// unchanged.
Vector3 Rigidbody::velocity() const {
    btRigidBody* rb = Live(this);
    return rb ? FromBt(rb->getLinearVelocity()) : pendingVelocity;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    btRigidBody* rb = Live(this);
    if (!rb) {
        pendingVelocity = v;
        return;
    }
    // A live kinematic body ignores the write, as it moves by its transform.
    if (mIsKinematic) return;
    rb->setLinearVelocity(ToBt(v));
    // Bullet does not wake a sleeping body when its velocity is set, so without this the new
    // velocity would not move it.
    rb->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    btRigidBody* rb = Live(this);
    return rb ? FromBt(rb->getAngularVelocity()) : pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    btRigidBody* rb = Live(this);
    if (!rb) {
        pendingAngularVelocity = w;
        return;
    }
    if (mIsKinematic) return;
    rb->setAngularVelocity(ToBt(w));
    rb->activate(true);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    btRigidBody* rb = Live(this);
    return rb ? FromBt(rb->getCenterOfMassPosition()) : transform()->position();
}

Vector3 Rigidbody::position() const {
    btRigidBody* rb = Live(this);
    if (!rb) return transform()->position();
    // Bullet's world transform sits at the centre of mass; undoing the com offset gives the
    // object's origin. Unrotated, with com at (0, 1, 0) and the Bullet body at (0, 5, 0), the
    // result is (0, 4, 0).
    return FromBt((rb->getWorldTransform() * physObject->com.inverse()).getOrigin());
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    btRigidBody* rb = Live(this);
    if (!rb || mIsKinematic) return;
    btVector3 f = ToBt(force);
    switch (mode) {
    case ForceMode::Force:
        rb->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Bullet divides by mass, so multiplying first cancels it: mass 2 and acceleration 3 apply
        // a force of 6, which yields 3 again.
        rb->applyCentralForce(f * mMass);
        break;
    case ForceMode::Impulse:
        rb->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        rb->setLinearVelocity(rb->getLinearVelocity() + f);
        break;
    }
    rb->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    btRigidBody* rb = Live(this);
    if (!rb || mIsKinematic) return;
    btVector3 f = ToBt(force);
    // Bullet takes the lever arm from the centre of mass, in world axes, not a world point.
    btVector3 rel = ToBt(position) - rb->getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force:
        rb->applyForce(f, rel);
        break;
    case ForceMode::Acceleration:
        rb->applyForce(f * mMass, rel);
        break;
    case ForceMode::Impulse:
        rb->applyImpulse(f, rel);
        break;
    case ForceMode::VelocityChange:
        // An impulse scaled by mass changes the linear velocity by f and also adds the spin from
        // the lever arm, which adding f to the velocity would miss.
        rb->applyImpulse(f * mMass, rel);
        break;
    }
    rb->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    btRigidBody* rb = Live(this);
    if (!rb || mIsKinematic) return;
    btVector3 t = ToBt(torque);
    switch (mode) {
    case ForceMode::Force:
        rb->applyTorque(t);
        break;
    case ForceMode::Impulse:
        rb->applyTorqueImpulse(t);
        break;
    case ForceMode::Acceleration:
        // Takes effect at once as one fixed step's worth of spin, independent of inertia: 10 with
        // a step of 0.02 adds 0.2 radians per second.
        rb->setAngularVelocity(rb->getAngularVelocity() + t * Time::fixedDeltaTime);
        break;
    case ForceMode::VelocityChange:
        rb->setAngularVelocity(rb->getAngularVelocity() + t);
        break;
    }
    rb->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    btRigidBody* rb = Live(this);
    if (!rb || mIsKinematic) return;
    Vector3 com = FromBt(rb->getCenterOfMassPosition());
    float dist = std::numeric_limits<float>::max();
    for (const auto& c : physObject->colliders) {
        if (c) dist = std::min(dist, Vector3::Distance(c->ClosestPoint(center), center));
    }
    // Without colliders the distance is measured to the centre of mass; otherwise it would stay at
    // the maximum and fail every positive radius.
    if (physObject->colliders.empty()) dist = Vector3::Distance(com, center);
    if (radius > 0 && dist > radius) return;
    Vector3 dir = com - (center - Vector3::up() * upwardsModifier);
    // A body centred on the push point has no direction to normalize, so it goes straight up.
    dir = dir.sqrMagnitude() > 1e-12f ? dir.normalized() : Vector3::up();
    // With radius 10 and distance 4 the factor is 0.6, so a force of 100 pushes with 60. A radius
    // of zero or less means no limit and no fading.
    float falloff = radius > 0 ? 1.0f - dist / radius : 1.0f;
    AddForce(dir * (force * falloff), mode);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* rb = Live(this);
    return rb && rb->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (btRigidBody* rb = Live(this)) rb->activate(true);
}

void Rigidbody::Sleep() {
    btRigidBody* rb = Live(this);
    if (!rb) return;
    // Velocities are cleared first, so a later wake-up starts from rest instead of resuming the
    // old motion.
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    rb->setActivationState(ISLAND_SLEEPING);
}
