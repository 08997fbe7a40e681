#pragma once
// The common part of the engine's closed-form contact tests: the pair's manifold, made when the
// pair first comes within reach and given back when it leaves, so pairs whose boxes overlap
// while the shapes are apart cost the solver and the island pass nothing.
#include <btBulletCollisionCommon.h>

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>

class ContactAlgorithm : public btActivatingCollisionAlgorithm {
public:
    ContactAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* first,
                     const btCollisionObjectWrapper* second);
    ~ContactAlgorithm() override;

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

protected:
    // The threshold the pair's manifold has, or would have if it were made now.
    btScalar BreakingThreshold() const;
    void UseManifold(const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
                     btManifoldResult* out);
    void DropManifold(btManifoldResult* out);

    btPersistentManifold* mManifold = nullptr;
    bool mOwnManifold = false;

private:
    btScalar mBreakingThreshold = gContactBreakingThreshold; // of a manifold made for the pair
};
