#pragma once
// Contacts of a capsule against a capsule or a sphere in closed form: the nearest points of
// their core segments (a sphere's core is its centre) less the radii. Two cores lying side by
// side give a point at each end of the stretch they share, so a limb lying along another rests
// on two points instead of rocking about one. Cores that meet are parted along the normal
// common to both (or any normal to the one with a length).
#include <btBulletCollisionCommon.h>

#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

#include "platform/physics/internal/ContactAlgorithm.h"

class CapsuleCapsuleAlgorithm : public ContactAlgorithm {
public:
    CapsuleCapsuleAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                            const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second);

    void processCollision(const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
                          const btDispatcherInfo& info, btManifoldResult* out) override;

    // Makes the algorithm for pairs of capsules, or of a capsule and a sphere in either order.
    struct CreateFunc : public btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* first,
                                                       const btCollisionObjectWrapper* second) override;
    };

private:
};
