#include "platform/physics/internal/PairBroadphase.h"

#include <algorithm>

namespace {
constexpr size_t kMovedAhead = 512;
// Set in a moved box's stage while the search runs, once its own overlaps are paired.
constexpr int kSearched = 0x100;
} // namespace

// A moved box's overlaps become pairs, as the broadphase's own pass makes them. A moved box
// already searched has paired its overlap with this one: it is only counted, as the second
// finding of an existing pair changes nothing else.
struct PairBroadphase::Collider : btDbvt::ICollide {
    Collider(PairBroadphase& broadphase, btDbvtProxy& moved) : broadphase(broadphase), moved(moved) {}
    void Process(const btDbvtNode* leaf) override {
        auto* other = static_cast<btDbvtProxy*>(leaf->data);
        if (other == &moved) return;
        if (!(other->stage & kSearched)) broadphase.m_paircache->addOverlappingPair(other, &moved);
        ++broadphase.m_newpairs;
    }
    PairBroadphase& broadphase;
    btDbvtProxy& moved;
};

PairBroadphase::PairBroadphase(float movedShare) : mMovedShare(movedShare) {
    m_deferedcollide = true;
    mMoved.reserve(kMovedAhead);
}

btBroadphaseProxy* PairBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                               int shapeType, void* userPtr, int collisionFilterGroup,
                                               int collisionFilterMask, btDispatcher* dispatcher) {
    btBroadphaseProxy* made = btDbvtBroadphase::createProxy(
        aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher);
    mMoved.push_back(static_cast<btDbvtProxy*>(made));
    return made;
}

void PairBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                             btDispatcher* dispatcher) {
    auto* p = static_cast<btDbvtProxy*>(proxy);
    if (StaysInside(*p, aabbMin, aabbMax)) return;
    bool wasResting = p->stage == static_cast<int>(STAGECOUNT);
    unsigned updates = m_updates_done;
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    if (wasResting || m_updates_done != updates) mMoved.push_back(p);
}

// A moving box still inside its stretched one leaves the tree as it is: only the box and its
// place among this step's movers change, as in the broadphase's own update.
bool PairBroadphase::StaysInside(btDbvtProxy& p, const btVector3& aabbMin, const btVector3& aabbMax) {
    if (p.stage == static_cast<int>(STAGECOUNT)) return false;
    if (!p.leaf->volume.Contain(btDbvtVolume::FromMM(aabbMin, aabbMax))) return false;
    ++m_updates_call;
    if (p.links[0])
        p.links[0]->links[1] = p.links[1];
    else
        m_stageRoots[p.stage] = p.links[1];
    if (p.links[1]) p.links[1]->links[0] = p.links[0];
    p.m_aabbMin = aabbMin;
    p.m_aabbMax = aabbMax;
    p.stage = m_stageCurrent;
    p.links[0] = nullptr;
    p.links[1] = m_stageRoots[m_stageCurrent];
    if (p.links[1]) p.links[1]->links[0] = &p;
    m_stageRoots[m_stageCurrent] = &p;
    return true;
}

void PairBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    mMoved.erase(std::remove(mMoved.begin(), mMoved.end(), proxy), mMoved.end());
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void PairBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    bool few = static_cast<float>(mMoved.size()) < mMovedShare * static_cast<float>(m_sets[0].m_leaves);
    if (few) CollideMoved();
    m_deferedcollide = !few;
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    m_deferedcollide = true;
    mMoved.clear();
}

void PairBroadphase::CollideMoved() {
    for (btDbvtProxy* moved : mMoved) {
        Collider collider(*this, *moved);
        for (btDbvt& tree : m_sets)
            tree.collideTVNoStackAlloc(tree.m_root, moved->leaf->volume, mStack, collider);
        moved->stage |= kSearched;
    }
    for (btDbvtProxy* moved : mMoved)
        moved->stage &= ~kSearched;
}
