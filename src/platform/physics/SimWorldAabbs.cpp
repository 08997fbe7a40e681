#include "platform/physics/internal/SimWorld.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace {

// A capsule's box in a pose: the ends of its core segment grown by its radius. Bullet's own box
// turns the capsule's local box with the pose: wider by up to three quarters of the radius on
// each side for a limb lying aslant.
void CapsuleBox(const btCapsuleShape& capsule, const btTransform& pose, btVector3& lo, btVector3& hi) {
    const btVector3 half = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    const btScalar r = capsule.getRadius() + gContactBreakingThreshold;
    const btVector3 extent = half.absolute() + btVector3(r, r, r);
    lo = pose.getOrigin() - extent;
    hi = pose.getOrigin() + extent;
}

} // namespace

// Bullet's pass over the awake objects (or all of them when asked), with capsules' boxes fitted
// to the shape when so set: fewer pairs whose boxes meet while the shapes are apart, smaller
// leaves for every search of the trees.
void SimWorld::updateAabbs() {
    if (!mOwn) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE)
            UpdateCapsuleBox(*object, *static_cast<const btCapsuleShape*>(shape));
        else
            updateSingleAabb(object);
    }
}

// As Bullet's update of one object's box: grown by the contact threshold, covering the pose the
// body moves to for continuous bodies, and a body whose box grows absurdly large is taken out.
void SimWorld::UpdateCapsuleBox(btCollisionObject& object, const btCapsuleShape& capsule) {
    btVector3 lo, hi;
    CapsuleBox(capsule, object.getWorldTransform(), lo, hi);
    if (getDispatchInfo().m_useContinuous && object.getInternalType() == btCollisionObject::CO_RIGID_BODY &&
        !object.isStaticOrKinematicObject()) {
        btVector3 lo2, hi2;
        CapsuleBox(capsule, object.getInterpolationWorldTransform(), lo2, hi2);
        lo.setMin(lo2);
        hi.setMax(hi2);
    }
    if (!object.isStaticObject() && !((hi - lo).length2() < btScalar(1e12))) {
        object.setActivationState(DISABLE_SIMULATION);
        return;
    }
    m_broadphasePairCache->setAabb(object.getBroadphaseHandle(), lo, hi, m_dispatcher1);
}
