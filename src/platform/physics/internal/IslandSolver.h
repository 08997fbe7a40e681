#pragma once
// A step's constraints solved island by island exactly as Bullet's world solves them: islands
// asleep are put to sleep and skipped, small islands are batched into groups for the solver, and
// each group's contacts and joints come in the very order Bullet's sorts give them. What differs
// is the cost: the sorts run on island numbers read once into a flat list (the same algorithm,
// so the same order) instead of reading each item's bodies at every comparison, an island's
// joints are found where the last island's ended instead of by a search from the start, and
// pairs whose boxes touch but that have no contact points are not handed to the solver.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

class IslandSolver {
public:
    void Solve(btCollisionWorld& world, btSimulationIslandManager& islands, btConstraintSolver& solver,
               const btAlignedObjectArray<btTypedConstraint*>& joints, const btContactSolverInfo& info,
               btIDebugDraw* draw);
    // Room for this many bodies, contacts and joints: a step that wakes everything grows nothing.
    void Reserve(int bodies, int contacts, int joints);

    // An item and its island, sorted by island with Bullet's own quicksort.
    template <typename T> struct Keyed {
        int island;
        T* item;
    };
    template <typename T> static void SortByIsland(std::vector<Keyed<T>>& items);

private:
    void SleepOrWakeIslands(btCollisionWorld& world, btUnionFind& find);
    void GatherContacts(btCollisionWorld& world);
    void GatherJoints(const btAlignedObjectArray<btTypedConstraint*>& joints);
    void SolveIslands(btCollisionWorld& world, btUnionFind& find, btConstraintSolver& solver,
                      const btContactSolverInfo& info, btIDebugDraw* draw);
    void AddContacts(int begin, int end);
    void SolveBatch(btConstraintSolver& solver, const btContactSolverInfo& info, btIDebugDraw* draw,
                    btDispatcher* dispatcher);

    std::vector<Keyed<btPersistentManifold>> mContacts;
    std::vector<Keyed<btTypedConstraint>> mJoints;
    // The group handed to the solver next.
    btAlignedObjectArray<btCollisionObject*> mBodies;
    btAlignedObjectArray<btPersistentManifold*> mBatchContacts;
    btAlignedObjectArray<btTypedConstraint*> mBatchJoints;
    int mBatchEmpty = 0; // pairs without points the group stands for
};
