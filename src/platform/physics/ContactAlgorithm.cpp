/*
 * Holds the one contact manifold of a colliding pair, either borrowed from the creator of the
 * algorithm or taken from the dispatcher on first need. A derived algorithm tests its distance
 * against BreakingThreshold, then calls UseManifold before adding points, or DropManifold when the
 * pair is out of reach. mOwnManifold tells the two cases apart: a borrowed manifold is neither
 * listed nor released here.
 */
#include "platform/physics/internal/ContactAlgorithm.h"

// The threshold is worked out as the dispatcher does for a manifold, from the objects' shapes,
// which stay while the pair lasts. Only a collision dispatcher takes create functions, so the
// one making this is one.
ContactAlgorithm::ContactAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                   const btCollisionObjectWrapper* first,
                                   const btCollisionObjectWrapper* second)
    : btActivatingCollisionAlgorithm(ci, first, second), mManifold(ci.m_manifold) {
    const auto* d = static_cast<const btCollisionDispatcher*>(ci.m_dispatcher1);
    if (!(d->getDispatcherFlags() & btCollisionDispatcher::CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD))
        return;
    const btCollisionShape* a = first->getCollisionObject()->getCollisionShape();
    const btCollisionShape* b = second->getCollisionObject()->getCollisionShape();
    // The stricter shape decides: thresholds of 0.02 and 0.005 give 0.005.
    mBreakingThreshold = btMin(a->getContactBreakingThreshold(gContactBreakingThreshold),
                               b->getContactBreakingThreshold(gContactBreakingThreshold));
}

ContactAlgorithm::~ContactAlgorithm() {
    if (mOwnManifold && mManifold) m_dispatcher->releaseManifold(mManifold);
}

void ContactAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (mManifold && mOwnManifold) manifolds.push_back(mManifold);
}

btScalar ContactAlgorithm::BreakingThreshold() const {
    // The computed value stands in until a manifold exists, so a distant pair can be rejected
    // without allocating one.
    return mManifold ? mManifold->getContactBreakingThreshold() : mBreakingThreshold;
}

void ContactAlgorithm::UseManifold(const btCollisionObjectWrapper* first,
                                   const btCollisionObjectWrapper* second, btManifoldResult* out) {
    if (!mManifold) {
        mManifold = m_dispatcher->getNewManifold(first->getCollisionObject(), second->getCollisionObject());
        mOwnManifold = true;
    }
    // Needed before any addContactPoint, which writes into the result's current manifold.
    out->setPersistentManifold(mManifold);
}

void ContactAlgorithm::DropManifold(btManifoldResult* out) {
    if (!mManifold || !mOwnManifold) return;
    // The result must let go first, or it would keep a pointer to a released manifold.
    if (out->getPersistentManifold() == mManifold) out->setPersistentManifold(nullptr);
    m_dispatcher->releaseManifold(mManifold);
    // Cleared so that the destructor does not release it again and the next UseManifold takes a
    // new one.
    mManifold = nullptr;
    mOwnManifold = false;
}
