#pragma once
// Bullet's world with the engine's own ways through the step where they are cheaper for the same
// simulation (see PhysicsSettings::bulletPaths). Continuous bodies: Bullet sweeps each of them
// twice a step, once to add a contact ahead of it for the solver (which stops it at what it
// would hit) and once more to cut its motion short at the first hit; the first alone already
// stops it, and is looked for only among obstacles: fixed and animated (kinematic) colliders,
// props (bodies no joint holds) and large jointed bodies (doors, boards). A limb passing through
// another rag-doll's limb within a step is never seen; one passing through a wall, a floor or a
// crate is. Only those are looked for, in a short list made once per step of the obstacles near
// the step's sweeps (the broadphase's moving tree is dense with limbs), boxes met in closed form.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "platform/physics/internal/IslandSolver.h"

class SimWorld : public btDiscreteDynamicsWorld {
public:
    SimWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase, btConstraintSolver* solver,
             btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), mTree(*broadphase) {
        mFactors.reserve(kFactors);
        mObstacles.reserve(kObstaclesAhead);
        mLongObstacles.reserve(kObstaclesAhead);
        mSweepers.reserve(kObstaclesAhead);
        mMet.reserve(kObstaclesAhead);
    }

    // On, the engine's own ways; off, Bullet's.
    void SetOwnPaths(bool own) { mOwn = own; }
    // Islands solved by the engine's own pass (see IslandSolver): the same results as Bullet's.
    void SetFlatIslandSort(bool flat) { mFlatIslands = flat; }
    void ReserveIslands(int bodies, int contacts, int joints) { mIslands.Reserve(bodies, contacts, joints); }

    // A jointed dynamic body is an obstacle when the longest side of its box is at least this.
    static constexpr btScalar kObstacleSize = 1.2f;
    static bool IsObstacle(const btCollisionObject& object, const btBroadphaseProxy& proxy);

protected:
    void updateAabbs() override;
    void predictUnconstraintMotion(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void solveConstraints(btContactSolverInfo& info) override;
    void calculateSimulationIslands() override;

private:
    struct Sweep;
    // An obstacle's box as the broadphase holds it.
    struct Obstacle {
        btVector3 min, max;
        const btBroadphaseProxy* proxy;
    };
    struct Gatherer;
    bool SweepsAhead(const btRigidBody& body) const;
    void GatherObstacles(const btDbvtVolume& around);
    void SweepAhead(btRigidBody& body);
    void FindObstacles(const btVector3& low, const btVector3& high);
    void AddPredictiveContact(btRigidBody& body, const btVector3& to, const Sweep& sweep);
    void UniteTouching(btUnionFind& find);
    void UpdateCapsuleBox(btCollisionObject& object, const btCapsuleShape& capsule);
    void Damp(btRigidBody& body, btScalar timeStep);
    void PredictMove(btRigidBody& body, btScalar timeStep);
    btScalar DampingFactor(btScalar damping, btScalar timeStep);

    struct Factor {
        btScalar damping, timeStep, factor;
    };
    static constexpr size_t kFactors = 8;
    static constexpr size_t kObstaclesAhead = 256;

    bool mOwn = false;
    bool mFlatIslands = false;
    IslandSolver mIslands;
    btDbvtBroadphase& mTree;
    btAlignedObjectArray<const btDbvtNode*> mStack;
    // The step's bodies swept ahead, and the obstacles they may meet sorted on the axis these
    // spread most along, all but the few long ones on it (floors, walls, doors), which are
    // kept apart and looked at by every sweep.
    std::vector<btRigidBody*> mSweepers;
    std::vector<Obstacle> mObstacles, mLongObstacles;
    std::vector<const Obstacle*> mMet; // those one sweep's path box meets
    int mAxis = 0;
    btScalar mLongest = 0;        // the longest extent on the axis among mObstacles
    std::vector<Factor> mFactors; // a step's damping factors: bodies have few damping values
};
