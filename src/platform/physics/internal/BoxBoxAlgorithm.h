#pragma once
// Contacts of two boxes by Bullet's own box-box test (btBoxBoxDetector), with the pair's last
// result kept while neither box has moved: a crate resting on a crate or on the floor, most of a
// stack's pairs, has its points only refreshed to the new poses instead of the full test, which
// grows with the height of the stacks. The result is kept while each box stays within 1 mm and
// 2 degrees of its pose at the last full test and the refresh keeps every point that test left.
#include <btBulletCollisionCommon.h>

#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

#include "platform/physics/internal/ContactAlgorithm.h"

class BoxBoxAlgorithm : public ContactAlgorithm {
public:
    BoxBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* first,
                    const btCollisionObjectWrapper* second);

    void processCollision(const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
                          const btDispatcherInfo& info, btManifoldResult* out) override;

    struct CreateFunc : public btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* first,
                                                       const btCollisionObjectWrapper* second) override;
    };

private:
    // A box's pose at the pair's last full test.
    struct Pose {
        btVector3 position;
        btQuaternion rotation;
        bool Near(const btTransform& t) const;
    };

    bool Unmoved(const btTransform& a, const btTransform& b) const;

    Pose mFirst, mSecond;
    int mPoints = -1; // points the manifold held after the last full test; -1 before the first
};
