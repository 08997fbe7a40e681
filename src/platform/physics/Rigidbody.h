#pragma once
#include "platform/core/EnumTable.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Vector3.h"

struct PhysObject;

KL_ENUM(ForceMode, Force, Acceleration, Impulse, VelocityChange)
// Continuous modes sweep the body between steps when it moves fast for its size (thin walls,
// fast limbs); Discrete never does.
KL_ENUM(CollisionDetectionMode, Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative)

// A simulated body. Its colliders are those on its object and on child objects without a body
// of their own (one compound body). A dynamic body owns its pose: after each physics step it
// writes it to its transform; moving that transform from game code teleports the body. A
// kinematic body follows its transform each step and pushes dynamic bodies out of the way.
class Rigidbody : public MonoBehaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    float mass() const { return mMass; }
    void SetMass(float mass);
    float drag() const { return mDrag; }
    void SetDrag(float drag);
    float angularDrag() const { return mAngularDrag; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return mUseGravity; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return mIsKinematic; }
    // Switching to dynamic keeps the current pose and starts at rest (a rag-doll going limp).
    void SetIsKinematic(bool kinematic);
    bool freezeRotation() const { return mFreezeRotation; }
    void SetFreezeRotation(bool freeze);
    CollisionDetectionMode collisionDetectionMode() const { return mMode; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    // World-space velocities (metres and radians per second).
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    // World position of the centre of mass and the body's pose as the simulation holds it.
    Vector3 worldCenterOfMass() const;
    Vector3 position() const;

    // A force (Force, Acceleration: applied over the next step) or an instant change of
    // momentum (Impulse) or velocity (VelocityChange), at the centre of mass. Wakes the body.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `center`, fading linearly to nothing at `radius` (measured to the
    // closest point of the body's colliders); the direction is taken from a point
    // `upwardsModifier` below the centre, which lifts what it pushes.
    void AddExplosionForce(float force, const Vector3& center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

private:
    friend class PhysicsWorld;
    friend class Physics;
    friend struct PhysicsAccess;
    friend class Collider;
    friend class Joint;
    void Changed();

    // Engine bookkeeping: the simulation's record of this body (null while not in the world),
    // velocities set before the body entered the world (applied when it does), and whether its
    // properties changed since the world last read them. While registered, its place in the
    // order of registration (zero when not) and whether the next Sync is to look at it again.
    PhysObject* physObject = nullptr;
    Vector3 pendingVelocity, pendingAngularVelocity;
    uint64_t syncOrder = 0;
    bool propsDirty = true;
    bool syncQueued = false;

    float mMass = 1;
    float mDrag = 0;
    float mAngularDrag = 0.05f;
    bool mUseGravity = true;
    bool mIsKinematic = false;
    bool mFreezeRotation = false;
    CollisionDetectionMode mMode = CollisionDetectionMode::Discrete;
};
