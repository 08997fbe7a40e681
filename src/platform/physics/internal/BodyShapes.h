#pragma once
// A body's shapes as sync makes them from its colliders: each collider's shape at its
// transform's scale with its pose in the body's frame and its volume (its share of the mass),
// then the centre of mass, the principal axes and the inertia at a mass of 1, and at last the
// shapes handed to the body. The working lists keep their room from one body to the next, so a
// rebuild does not allocate them again.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

class Collider;
struct PhysObject;

class BodyShapes {
public:
    // The collider's shape at its transform's scale; its smallest half extent goes to `thin`.
    static std::unique_ptr<btCollisionShape> ShapeOf(const Collider* c, float& thin);
    // The collider's shape frame in world space: its transform's rotation at its centre.
    static btTransform ShapePose(const Collider* c);

    // The colliders' shapes, poses in the body's frame (toLocal: world to body) and volumes;
    // returns the smallest half extent among them.
    float Make(const std::vector<Collider*>& colliders, const btTransform& toLocal);
    std::unique_ptr<btCompoundShape> CentreOfMass(btTransform& principal, btVector3& unitInertia);
    // The body takes the shapes made (and gives back its old ones).
    void HandTo(PhysObject& o, std::unique_ptr<btCompoundShape> compound);

private:
    std::vector<std::unique_ptr<btCollisionShape>> mShapes;
    std::vector<btTransform> mLocals;
    std::vector<btScalar> mMasses;
};
