#pragma once
// Contacts of a capsule against a box in closed form, in place of the general convex test
// (GJK, and EPA when they overlap). The capsule's core segment is met with the box's core (the
// box less its margin, as the general test sees it), so distances and normals agree with it. A
// segment along a face or an edge gives a point at each end of the stretch it lies over at
// once: a limb lying on the floor rests on two points from its first step instead of rocking
// from one to the next. A segment reaching into the box's core is left to the general test.
// A sphere is met the same way, as a capsule whose core has no length.
#include <btBulletCollisionCommon.h>

#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

#include "platform/physics/internal/ContactAlgorithm.h"

class CapsuleBoxAlgorithm : public ContactAlgorithm {
public:
    // `swapped`: the box comes first in the pair. The other shape is a capsule or a sphere.
    CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* first,
                        const btCollisionObjectWrapper* second, bool swapped);

    void processCollision(const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
                          const btDispatcherInfo& info, btManifoldResult* out) override;

    // Makes the algorithm for capsule-box (or sphere-box) pairs, or box-capsule ones when swapped.
    struct CreateFunc : public btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(bool swapped) { m_swapped = swapped; }
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* first,
                                                       const btCollisionObjectWrapper* second) override;
    };

private:
    void GeneralTest(const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
                     const btDispatcherInfo& info, btManifoldResult* out);

    bool mSwapped = false;
};
