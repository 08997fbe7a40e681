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

#include <memory>
#include <vector>

#include "platform/physics/internal/SolverThread.h"

class IslandSolver {
public:
    void Solve(btCollisionWorld& world, btSimulationIslandManager& islands, btConstraintSolver& solver,
               const btAlignedObjectArray<btTypedConstraint*>& joints, const btContactSolverInfo& info,
               btIDebugDraw* draw);
    // A second solver, run on a thread of its own for about half of a step's groups (null: all
    // on the calling thread). The groups share no moving body, so the results are the same.
    void SetHelper(btConstraintSolver* helper);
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
    void GroupIslands(btCollisionWorld& world, btUnionFind& find, const btContactSolverInfo& info);
    void AddContacts(int begin, int end);
    void CloseGroup();
    void ShareGroups();
    static void SolveHelperShare(void* self);
    void SolveGroup(btConstraintSolver& solver, size_t group);

    // Where a group's bodies, contacts and joints end in the lists below.
    struct Group {
        int bodies = 0, contacts = 0, joints = 0;
        bool animated = false; // touches an animated body
    };
    struct Step {
        const btContactSolverInfo* info = nullptr;
        btIDebugDraw* draw = nullptr;
        btDispatcher* dispatcher = nullptr;
    };

    std::vector<Keyed<btPersistentManifold>> mContacts;
    std::vector<Keyed<btTypedConstraint>> mJoints;
    // The step's groups, one after another.
    btAlignedObjectArray<btCollisionObject*> mBodies;
    btAlignedObjectArray<btPersistentManifold*> mBatchContacts;
    btAlignedObjectArray<btTypedConstraint*> mBatchJoints;
    std::vector<Group> mGroups;
    int mGroupSize = 0; // of the group being gathered: its joints and pairs, with or without points
    Step mStep;
    btConstraintSolver* mHelper = nullptr;
    std::unique_ptr<SolverThread> mThread;
    std::vector<size_t> mOwnShare, mHelperShare;
};
