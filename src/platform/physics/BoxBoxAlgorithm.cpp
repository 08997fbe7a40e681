/*
 * Finds the contacts between two boxes, and skips the full detection while both have hardly moved
 * since it last ran. A pass first checks both poses and the contact count against those stored,
 * and then only refreshes the existing points. If a box has moved or a point is lost, Bullet's
 * box-box detector runs again and the stored state is replaced.
 */
#include "platform/physics/internal/BoxBoxAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>

namespace {
constexpr btScalar kKeepShift2 = 1e-6f;         // (1 mm)^2
constexpr btScalar kKeepHalfTurnCos = 0.99985f; // cos(1 degree): a turn of 2 degrees
} // namespace

BoxBoxAlgorithm::BoxBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                 const btCollisionObjectWrapper* first,
                                 const btCollisionObjectWrapper* second)
    : ContactAlgorithm(ci, first, second) {}

bool BoxBoxAlgorithm::Pose::Near(const btTransform& t) const {
    if ((t.getOrigin() - position).length2() > kKeepShift2) return false;
    // The dot of two unit quaternions is the cosine of half the turn between them. Its sign is
    // dropped because q and -q are the same rotation.
    return btFabs(t.getRotation().dot(rotation)) > kKeepHalfTurnCos;
}

bool BoxBoxAlgorithm::Unmoved(const btTransform& a, const btTransform& b) const {
    // A negative count rules out reuse, and so does a manifold whose number of points differs from
    // the one stored.
    if (mPoints < 0 || mManifold->getNumContacts() != mPoints) return false;
    return mFirst.Near(a) && mSecond.Near(b);
}

void BoxBoxAlgorithm::processCollision(const btCollisionObjectWrapper* first,
                                       const btCollisionObjectWrapper* second, const btDispatcherInfo& info,
                                       btManifoldResult* out) {
    UseManifold(first, second, out);
    const btTransform& a = first->getWorldTransform();
    const btTransform& b = second->getWorldTransform();
    // Kept only while the refresh keeps every point: one dropped may have been the deepest.
    if (Unmoved(a, b)) {
        out->refreshContactPoints();
        if (mManifold->getNumContacts() == mPoints) return;
    }
    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_maximumDistanceSquared = BT_LARGE_FLOAT;
    input.m_transformA = a;
    input.m_transformB = b;
    btBoxBoxDetector detector(static_cast<const btBoxShape*>(first->getCollisionShape()),
                              static_cast<const btBoxShape*>(second->getCollisionShape()));
    detector.getClosestPoints(input, *out, info.m_debugDraw);
    if (mOwnManifold) out->refreshContactPoints();
    // Stored only after a full detection, so slow drift adds up: two moves of 0.8 mm the same way
    // give 2.56e-6 against 1e-6 and end the reuse.
    mFirst = {a.getOrigin(), a.getRotation()};
    mSecond = {b.getOrigin(), b.getRotation()};
    // Counted after the refresh above, so points it dropped are not expected next time.
    mPoints = mManifold->getNumContacts();
}

btCollisionAlgorithm*
BoxBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                      const btCollisionObjectWrapper* first,
                                                      const btCollisionObjectWrapper* second) {
    // The memory comes from the dispatcher, hence placement new; it must go back there and not
    // through delete.
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxBoxAlgorithm));
    return new (mem) BoxBoxAlgorithm(ci, first, second);
}
