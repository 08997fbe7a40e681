#pragma once
// Bullet's tree broadphase with new pairs looked for once per step, after every body has moved,
// by whichever search is cheaper that step: when many bodies left their stretched boxes (a blast),
// one pass of the moving tree against itself and the resting one; when few did (a pile settling),
// only those bodies' boxes, each against both trees.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <vector>

class PairBroadphase : public btDbvtBroadphase {
public:
    // Below this share of the moving bodies leaving their boxes, each is looked up on its own.
    explicit PairBroadphase(float movedShare);

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;

private:
    struct Collider;
    void CollideMoved();
    bool StaysInside(btDbvtProxy& p, const btVector3& aabbMin, const btVector3& aabbMax);

    float mMovedShare;
    std::vector<btDbvtProxy*> mMoved; // boxes new or out of their stretched box since the last search
    btAlignedObjectArray<const btDbvtNode*> mStack;
};
