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

bool Animated(const btCollisionObject& o) {
    return o.isKinematicObject();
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

void IslandSolver::SetHelper(btConstraintSolver* helper) {
    mHelper = helper;
    if (!helper) {
        mThread.reset();
        return;
    }
    if (!mThread) mThread = std::make_unique<SolverThread>();
}

void IslandSolver::Reserve(int bodies, int contacts, int joints) {
    mGroups.reserve(static_cast<size_t>(bodies) + 1);
    mOwnShare.reserve(static_cast<size_t>(bodies) + 1);
    mHelperShare.reserve(static_cast<size_t>(bodies) + 1);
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
    GroupIslands(world, find, info);
    mStep = {&info, draw, world.getDispatcher()};
    if (!mHelper || mGroups.size() < 2) {
        for (size_t g = 0; g < mGroups.size(); ++g)
            SolveGroup(solver, g);
        return;
    }
    ShareGroups();
    mThread->Start(&SolveHelperShare, this);
    for (size_t g : mOwnShare)
        SolveGroup(solver, g);
    mThread->Wait();
}

// Island by island in the union's order, each island's contacts and joints next in their sorted
// lists; islands asleep are skipped, small ones gathered until the group is big enough.
void IslandSolver::GroupIslands(btCollisionWorld& world, btUnionFind& find, const btContactSolverInfo& info) {
    btCollisionObjectArray& objects = world.getCollisionObjectArray();
    int count = find.getNumElements();
    int contacts = static_cast<int>(mContacts.size());
    int joints = static_cast<int>(mJoints.size());
    int contact = 0, joint = 0;
    mBodies.resize(0);
    mBatchContacts.resize(0);
    mBatchJoints.resize(0);
    mGroups.clear();
    mGroupSize = 0;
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
        for (; joint < joints && mJoints[static_cast<size_t>(joint)].island == island; ++joint) {
            mBatchJoints.push_back(mJoints[static_cast<size_t>(joint)].item);
            ++mGroupSize;
        }
        if (info.m_minimumSolverBatchSize <= 1 || mGroupSize > info.m_minimumSolverBatchSize) CloseGroup();
    }
    CloseGroup();
}

// A pair with no points gives the solver no rows and is left out; it still counts towards the
// group's size, as in Bullet's batching, so the groups (and so the results) stay the same.
void IslandSolver::AddContacts(int begin, int end) {
    for (int c = begin; c < end; ++c) {
        btPersistentManifold* m = mContacts[static_cast<size_t>(c)].item;
        if (m->getNumContacts() > 0) mBatchContacts.push_back(m);
        ++mGroupSize;
    }
}

void IslandSolver::CloseGroup() {
    Group last = mGroups.empty() ? Group{} : mGroups.back();
    Group g{mBodies.size(), mBatchContacts.size(), mBatchJoints.size(), false};
    mGroupSize = 0;
    if (g.bodies == last.bodies) return;
    for (int c = last.contacts; c < g.contacts && !g.animated; ++c)
        g.animated = Animated(*mBatchContacts[c]->getBody0()) || Animated(*mBatchContacts[c]->getBody1());
    for (int j = last.joints; j < g.joints && !g.animated; ++j)
        g.animated = Animated(mBatchJoints[j]->getRigidBodyA()) || Animated(mBatchJoints[j]->getRigidBodyB());
    mGroups.push_back(g);
}

// The solver marks an animated body with its own number while it works on it: every group that
// touches one stays on the calling thread. The rest go to whichever side has less work so far.
void IslandSolver::ShareGroups() {
    mOwnShare.clear();
    mHelperShare.clear();
    int own = 0, helper = 0;
    for (size_t g = 0; g < mGroups.size(); ++g) {
        Group from = g == 0 ? Group{} : mGroups[g - 1];
        int work = (mGroups[g].bodies - from.bodies) + 4 * (mGroups[g].contacts - from.contacts) +
                   4 * (mGroups[g].joints - from.joints);
        if (mGroups[g].animated || own <= helper) {
            mOwnShare.push_back(g);
            own += work;
        } else {
            mHelperShare.push_back(g);
            helper += work;
        }
    }
}

void IslandSolver::SolveHelperShare(void* self) {
    auto* me = static_cast<IslandSolver*>(self);
    for (size_t g : me->mHelperShare)
        me->SolveGroup(*me->mHelper, g);
}

void IslandSolver::SolveGroup(btConstraintSolver& solver, size_t g) {
    Group from = g == 0 ? Group{} : mGroups[g - 1];
    const Group& to = mGroups[g];
    auto* bodies = to.bodies > from.bodies ? &mBodies[from.bodies] : nullptr;
    auto* contacts = to.contacts > from.contacts ? &mBatchContacts[from.contacts] : nullptr;
    auto* joints = to.joints > from.joints ? &mBatchJoints[from.joints] : nullptr;
    solver.solveGroup(bodies, to.bodies - from.bodies, contacts, to.contacts - from.contacts, joints,
                      to.joints - from.joints, *mStep.info, mStep.draw, mStep.dispatcher);
}
