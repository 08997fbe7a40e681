#include "platform/physics/internal/IslandSolver.h"

#include <utility>

namespace {

// An item's island is its first body's, or the second's when the first is fixed or animated.
int IslandOf(const btCollisionObject& a, const btCollisionObject& b) {
    return a.getIslandTag() >= 0 ? a.getIslandTag() : b.getIslandTag();
}

template <typename T> void QuickSort(std::vector<IslandSolver::Keyed<T>>& a, int lo, int hi) {
    int i = lo, j = hi;
    int pivot = a[static_cast<size_t>((lo + hi) / 2)].island;
    do {
        while (a[static_cast<size_t>(i)].island < pivot)
            ++i;
        while (pivot < a[static_cast<size_t>(j)].island)
            --j;
        if (i <= j) {
            std::swap(a[static_cast<size_t>(i)], a[static_cast<size_t>(j)]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (lo < j) QuickSort(a, lo, j);
    if (i < hi) QuickSort(a, i, hi);
}

bool Awake(const btCollisionObject& o) {
    return o.getActivationState() == ACTIVE_TAG || o.getActivationState() == DISABLE_DEACTIVATION;
}

} // namespace

// The same partitions and swaps as btAlignedObjectArray::quickSort, so equal islands keep the
// order Bullet gives them.
template <typename T> void IslandSolver::SortByIsland(std::vector<Keyed<T>>& items) {
    if (items.size() > 1) QuickSort(items, 0, static_cast<int>(items.size()) - 1);
}

template void IslandSolver::SortByIsland(std::vector<Keyed<btPersistentManifold>>&);
template void IslandSolver::SortByIsland(std::vector<Keyed<btTypedConstraint>>&);

void IslandSolver::Reserve(int bodies, int contacts, int joints) {
    mBodies.reserve(bodies);
    mContacts.reserve(static_cast<size_t>(contacts));
    mJoints.reserve(static_cast<size_t>(joints));
    mBatchContacts.reserve(contacts);
    mBatchJoints.reserve(joints);
}

void IslandSolver::Solve(btCollisionWorld& world, btSimulationIslandManager& islands,
                         btConstraintSolver& solver, const btAlignedObjectArray<btTypedConstraint*>& joints,
                         const btContactSolverInfo& info, btIDebugDraw* draw) {
    GatherJoints(joints);
    btUnionFind& find = islands.getUnionFind();
    find.sortIslands();
    SleepOrWakeIslands(world, find);
    GatherContacts(world);
    SolveIslands(world, find, solver, info, draw);
}

void IslandSolver::GatherJoints(const btAlignedObjectArray<btTypedConstraint*>& joints) {
    mJoints.clear();
    for (int i = 0; i < joints.size(); ++i)
        mJoints.push_back({IslandOf(joints[i]->getRigidBodyA(), joints[i]->getRigidBodyB()), joints[i]});
    SortByIsland(mJoints);
}

// An island whose bodies all wait to sleep goes to sleep; any other island's sleeping bodies
// are woken to wait again.
void IslandSolver::SleepOrWakeIslands(btCollisionWorld& world, btUnionFind& find) {
    btCollisionObjectArray& objects = world.getCollisionObjectArray();
    int count = find.getNumElements();
    for (int begin = 0, end = 0; begin < count; begin = end) {
        int island = find.getElement(begin).m_id;
        for (end = begin + 1; end < count && find.getElement(end).m_id == island; ++end) {
        }
        bool allAsleep = true;
        for (int e = begin; e < end; ++e) {
            const btCollisionObject& o = *objects[find.getElement(e).m_sz];
            if (o.getIslandTag() == island && Awake(o)) allAsleep = false;
        }
        for (int e = begin; e < end; ++e) {
            btCollisionObject& o = *objects[find.getElement(e).m_sz];
            if (o.getIslandTag() != island) continue;
            if (allAsleep) {
                o.setActivationState(ISLAND_SLEEPING);
            } else if (o.getActivationState() == ISLAND_SLEEPING) {
                o.setActivationState(WANTS_DEACTIVATION);
                o.setDeactivationTime(0);
            }
        }
    }
}

// The contacts the solver sees: those with a body awake whose pair responds to contact. An
// animated body touching a sleeping one wakes it (it does not join their islands).
void IslandSolver::GatherContacts(btCollisionWorld& world) {
    btDispatcher* dispatcher = world.getDispatcher();
    bool skipEmpty = world.getDispatchInfo().m_deterministicOverlappingPairs;
    mContacts.clear();
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (skipEmpty && m->getNumContacts() == 0) continue;
        auto* a = const_cast<btCollisionObject*>(m->getBody0());
        auto* b = const_cast<btCollisionObject*>(m->getBody1());
        if (a->getActivationState() == ISLAND_SLEEPING && b->getActivationState() == ISLAND_SLEEPING)
            continue;
        if (a->isKinematicObject() && a->getActivationState() != ISLAND_SLEEPING && a->hasContactResponse())
            b->activate();
        if (b->isKinematicObject() && b->getActivationState() != ISLAND_SLEEPING && b->hasContactResponse())
            a->activate();
        if (dispatcher->needsResponse(a, b)) mContacts.push_back({IslandOf(*a, *b), m});
    }
    SortByIsland(mContacts);
}

// Island by island in the union's order, each island's contacts and joints next in their sorted
// lists; islands asleep are skipped, small ones batched until the group is big enough.
void IslandSolver::SolveIslands(btCollisionWorld& world, btUnionFind& find, btConstraintSolver& solver,
                                const btContactSolverInfo& info, btIDebugDraw* draw) {
    btCollisionObjectArray& objects = world.getCollisionObjectArray();
    int count = find.getNumElements();
    int contacts = static_cast<int>(mContacts.size());
    int joints = static_cast<int>(mJoints.size());
    int contact = 0, joint = 0;
    for (int begin = 0, end = 0; begin < count; begin = end) {
        int island = find.getElement(begin).m_id;
        bool asleep = true;
        int bodies = mBodies.size();
        for (end = begin; end < count && find.getElement(end).m_id == island; ++end) {
            btCollisionObject* o = objects[find.getElement(end).m_sz];
            mBodies.push_back(o);
            if (o->isActive()) asleep = false;
        }
        int firstContact = contact;
        if (contact < contacts && mContacts[static_cast<size_t>(contact)].island == island) {
            while (contact < contacts && mContacts[static_cast<size_t>(contact)].island == island)
                ++contact;
        }
        if (asleep) {
            mBodies.resize(bodies);
            continue;
        }
        while (joint < joints && mJoints[static_cast<size_t>(joint)].island < island)
            ++joint;
        AddContacts(firstContact, contact);
        for (; joint < joints && mJoints[static_cast<size_t>(joint)].island == island; ++joint)
            mBatchJoints.push_back(mJoints[static_cast<size_t>(joint)].item);
        if (info.m_minimumSolverBatchSize <= 1 ||
            mBatchJoints.size() + mBatchContacts.size() + mBatchEmpty > info.m_minimumSolverBatchSize)
            SolveBatch(solver, info, draw, world.getDispatcher());
    }
    SolveBatch(solver, info, draw, world.getDispatcher());
}

// A pair with no points gives the solver no rows and is left out; it still counts towards the
// group's size, as in Bullet's batching, so the groups (and so the results) stay the same.
void IslandSolver::AddContacts(int begin, int end) {
    for (int c = begin; c < end; ++c) {
        btPersistentManifold* m = mContacts[static_cast<size_t>(c)].item;
        if (m->getNumContacts() > 0)
            mBatchContacts.push_back(m);
        else
            ++mBatchEmpty;
    }
}

void IslandSolver::SolveBatch(btConstraintSolver& solver, const btContactSolverInfo& info, btIDebugDraw* draw,
                              btDispatcher* dispatcher) {
    solver.solveGroup(mBodies.size() ? &mBodies[0] : nullptr, mBodies.size(),
                      mBatchContacts.size() ? &mBatchContacts[0] : nullptr, mBatchContacts.size(),
                      mBatchJoints.size() ? &mBatchJoints[0] : nullptr, mBatchJoints.size(), info, draw,
                      dispatcher);
    mBodies.resize(0);
    mBatchEmpty = 0;
    mBatchContacts.resize(0);
    mBatchJoints.resize(0);
}
