#include "platform/physics/internal/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/internal/BoxBoxAlgorithm.h"
#include "platform/physics/internal/CapsuleBoxAlgorithm.h"
#include "platform/physics/internal/CapsuleCapsuleAlgorithm.h"
#include "platform/physics/internal/PairBroadphase.h"

namespace {

PhysicsWorld* gCurrent = nullptr;

PhysObject* ObjectOf(const btCollisionObject* o) {
    return static_cast<PhysObject*>(o->getUserPointer());
}

// Two surfaces combine their friction and bounciness by average, so a material's values mean
// what they say against an ordinary surface (Bullet's own rule multiplies them).
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Order 20: after input and the core, before tweens and rendering.
[[maybe_unused]] const bool kRegistered = [] {
    Engine::RegisterModule(20, [] { return std::make_unique<PhysicsWorld>(); });
    return true;
}();

// Broadphase filter: layers (group/mask), then the pair rules of the world.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& w) : mWorld(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        auto* a = ObjectOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        auto* b = ObjectOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        return a && b && mWorld.PairAllowed(*a, *b);
    }

private:
    const PhysicsWorld& mWorld;
};

// Re-checks the rig rule each step, for pairs found before a joint linked their bodies. With
// the capsule-box, sphere-box and capsule-capsule settings it tests those pairs itself, in
// place of the configuration's test.
class Dispatcher : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* c, PhysicsWorld& w) : btCollisionDispatcher(c), mWorld(w) {
        if (!w.settings().bulletPaths)
            registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &mBoxBox);
        if (w.settings().capsuleCapsuleContacts) {
            registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &mCapsuleCapsule);
            registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &mCapsuleCapsule);
            registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &mCapsuleCapsule);
        }
        if (w.settings().sphereBoxContacts) {
            registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &mCapsuleBox);
            registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &mBoxCapsule);
        }
        if (!w.settings().capsuleBoxContacts) return;
        registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &mCapsuleBox);
        registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &mBoxCapsule);
    }
    PhysicsWorld& world() const { return mWorld; }
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return NeedsCollision(a, b);
    }
    // Bullet's test (one of the two awake, neither told to ignore the other) after the rig rule,
    // which is cheaper and turns most pairs of one rig away first.
    bool NeedsCollision(const btCollisionObject* a, const btCollisionObject* b) const {
        if (!a->isActive() && !b->isActive()) return false;
        if (!mRigSelfCollision) {
            const PhysObject* pa = ObjectOf(a);
            const PhysObject* pb = ObjectOf(b);
            if (pa && pb && pa->rig >= 0 && pa->rig == pb->rig) return false;
        }
        return a->checkCollideWith(b) && b->checkCollideWith(a);
    }
    // Whether a pair not yet tested, with its boxes apart, can be left alone: the engine's own
    // tests keep nothing for shapes out of reach, and a capsule or sphere of ordinary size
    // keeps its manifold's threshold below the gap the boxes' growth leaves (at least the
    // global threshold: a fixed body's box is not grown).
    bool OutOfReach(const btCollisionObject* a, const btCollisionObject* b) const {
        const btCollisionShape* sa = a->getCollisionShape();
        const btCollisionShape* sb = b->getCollisionShape();
        const btCollisionAlgorithmCreateFunc* f =
            m_doubleDispatchContactPoints[sa->getShapeType()][sb->getShapeType()];
        if (f != &mCapsuleBox && f != &mBoxCapsule && f != &mCapsuleCapsule) return false;
        return SmallRound(sa) || SmallRound(sb);
    }

private:
    // A capsule's or sphere's breaking threshold is the radius of the sphere around its box
    // times the global threshold: at most 0.9 of that (room for rounding) for these.
    static bool SmallRound(const btCollisionShape* s) {
        constexpr btScalar kLimit2 = 0.81f;
        if (s->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            const btScalar r = static_cast<const btSphereShape*>(s)->getRadius();
            return 3 * r * r <= kLimit2;
        }
        if (s->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
        const auto* c = static_cast<const btCapsuleShape*>(s);
        const btScalar r = c->getRadius(), tip = r + c->getHalfHeight();
        return 2 * r * r + tip * tip <= kLimit2;
    }

    PhysicsWorld& mWorld;
    bool mRigSelfCollision = mWorld.settings().rigSelfCollision;
    CapsuleBoxAlgorithm::CreateFunc mCapsuleBox{false};
    CapsuleBoxAlgorithm::CreateFunc mBoxCapsule{true};
    CapsuleCapsuleAlgorithm::CreateFunc mCapsuleCapsule;
    BoxBoxAlgorithm::CreateFunc mBoxBox;
};

constexpr float kTouchSlop = 0.01f; // as close as this counts as touching

// The broadphase's own way: a moving body's box is stretched ahead by this share of its size, so
// it leaves it (and the tree is updated) less often; in a step where at least this share of the
// moving bodies left their boxes, new pairs are looked for by one pass of the trees against each
// other, below it (a pile settling) for each body that left on its own.
constexpr float kBoxPrediction = 0.5f;
constexpr float kAllMovedShare = 0.4f;
constexpr size_t kShapesReserved = 8; // shapes a body record has room for when first made

// Calls fn(shape, world pose, child index) for each convex shape of the object.
template <class Fn> void ForEachConvex(const btCollisionObject* o, const Fn& fn) {
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            const btCollisionShape* child = compound->getChildShape(i);
            if (child->isConvex())
                fn(static_cast<const btConvexShape*>(child),
                   o->getWorldTransform() * compound->getChildTransform(i), i);
        }
        return;
    }
    if (shape->isConvex()) fn(static_cast<const btConvexShape*>(shape), o->getWorldTransform(), 0);
}

// Whether the centre of a sphere, capsule or box lies inside a box's core (the box less its
// margin): the centre is then a point of both cores, which overlap.
bool CentreInBox(const btConvexShape* box, const btTransform& tbox, const btConvexShape* other,
                 const btTransform& tother) {
    if (box->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const int type = other->getShapeType();
    if (type != SPHERE_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE && type != BOX_SHAPE_PROXYTYPE)
        return false;
    const btVector3 p = tbox.invXform(tother.getOrigin());
    const btVector3& h = static_cast<const btBoxShape*>(box)->getHalfExtentsWithoutMargin();
    return btFabs(p.x()) < h.x() && btFabs(p.y()) < h.y() && btFabs(p.z()) < h.z();
}

// Whether two convex shapes touch: the distance of their cores (GJK alone) less their margins.
// A body inside a trigger box is told without the search, which is slowest for overlapping
// cores.
bool Touches(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb) {
    if (CentreInBox(a, ta, b, tb) || CentreInBox(b, tb, a, ta)) return true;
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (guess.length2() < 1e-12f) guess.setValue(1, 0, 0);
    btGjkEpaSolver2::sResults r;
    if (!btGjkEpaSolver2::Distance(a, ta, b, tb, guess, r)) return true; // the cores overlap
    return r.distance - a->getMargin() - b->getMargin() <= kTouchSlop;
}

// A trigger only needs to know what it overlaps: no contact points, so no penetration depth
// (the expensive part of a contact test when one shape sits deep inside the other).
void TouchTrigger(btBroadphasePair& pair, Dispatcher& dispatcher) {
    auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    PhysObject* oa = ObjectOf(a);
    PhysObject* ob = ObjectOf(b);
    if (!oa || !ob || !dispatcher.needsCollision(a, b)) return;
    ForEachConvex(a, [&](const btConvexShape* sa, const btTransform& ta, int ia) {
        ForEachConvex(b, [&](const btConvexShape* sb, const btTransform& tb, int ib) {
            if (Touches(sa, ta, sb, tb)) dispatcher.world().AddTriggerTouch(oa, ia, ob, ib);
        });
    });
}

// Two bodies whose boxes (each grown by the contact threshold) are apart cannot keep or gain a
// contact point: the narrowphase would only find them apart and drop the points it holds.
// The broadphase keeps such pairs while their stretched boxes overlap, so this skips most of
// the contact tests of a scattering pile.
// Large shapes keep points farther apart than the threshold the boxes grow by: those pairs (false)
// get the narrowphase as before.
bool DropContacts(btCollisionAlgorithm& algorithm) {
    static thread_local btManifoldArray manifolds;
    manifolds.resize(0);
    algorithm.getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) {
        if (manifolds[i]->getContactBreakingThreshold() > 2 * gContactBreakingThreshold) return false;
    }
    for (int i = 0; i < manifolds.size(); ++i) {
        if (manifolds[i]->getNumContacts() > 0) manifolds[i]->clearManifold();
    }
    return true;
}

// Bullet's own contact test of a pair, with the dispatcher's pair rules called directly.
void Collide(btBroadphasePair& pair, Dispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!dispatcher.NeedsCollision(a, b)) return;
    const btCollisionObjectWrapper first(nullptr, a->getCollisionShape(), a, a->getWorldTransform(), -1, -1);
    const btCollisionObjectWrapper second(nullptr, b->getCollisionShape(), b, b->getWorldTransform(), -1, -1);
    if (!pair.m_algorithm)
        pair.m_algorithm = dispatcher.findAlgorithm(&first, &second, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!pair.m_algorithm) return;
    btManifoldResult result(&first, &second);
    if (info.m_dispatchFunc == btDispatcherInfo::DISPATCH_DISCRETE) {
        pair.m_algorithm->processCollision(&first, &second, info, &result);
        return;
    }
    const btScalar toi = pair.m_algorithm->calculateTimeOfImpact(a, b, info, &result);
    if (info.m_timeOfImpact > toi) info.m_timeOfImpact = toi;
}

// Pairs with a trigger on either side only look for overlap; the rest get Bullet's contact test.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const btBroadphaseProxy* p0 = pair.m_pProxy0;
    const btBroadphaseProxy* p1 = pair.m_pProxy1;
    if (a->hasContactResponse() && b->hasContactResponse()) {
        auto& d = static_cast<Dispatcher&>(dispatcher);
        bool apart = !TestAabbAgainstAabb2(p0->m_aabbMin, p0->m_aabbMax, p1->m_aabbMin, p1->m_aabbMax);
        if (apart && (pair.m_algorithm ? DropContacts(*pair.m_algorithm) : d.OutOfReach(a, b))) return;
        Collide(pair, d, info);
        return;
    }
    if (TestAabbAgainstAabb2(p0->m_aabbMin, p0->m_aabbMax, p1->m_aabbMin, p1->m_aabbMax))
        TouchTrigger(pair, static_cast<Dispatcher&>(dispatcher));
}

} // namespace

btTransform PoseOf(const Transform* t) {
    return btTransform(ToBt(t->rotation()), ToBt(t->position()));
}

Collider* PhysObject::ColliderAt(int index) const {
    if (colliders.empty()) return nullptr;
    size_t i = index >= 0 && static_cast<size_t>(index) < colliders.size() ? static_cast<size_t>(index) : 0;
    return colliders[i].Get();
}

PhysicsSettings PhysicsSettings::Tuned() {
    PhysicsSettings s;
    s.solverIterations = 4;
    s.limbJointIterations = 6;
    s.fixedFrictionAxes = true;
    s.vectorSolver = true;
    s.limbRowsOnDemand = true;
    s.flatIslandSort = true;
    s.sleepLinear = 0.6f;
    s.sleepAngular = 1.2f;
    s.sleepTime = 0.15f;
    s.sleepOnlyAtRest = true;
    s.rollingFriction = 0.03f;
    s.settleDamping = 2;
    s.settleSpeed = 4;
    s.contactAngularDamping = 20;
    s.jointDamping = 20;
    s.rigSelfCollision = false;
    s.capsuleBoxContacts = true;
    s.capsuleCapsuleContacts = true;
    s.sphereBoxContacts = true;
    s.bulletPaths = false;
    return s;
}

// Life cycle -------------------------------------------------------------------------------

PhysicsWorld* PhysicsWorld::Current() {
    return gCurrent;
}

void PhysicsWorld::Init() {
    gCurrent = this;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    mLayerMasks.fill(0xffffffffu);
    CreateWorld();
}

void PhysicsWorld::Shutdown() {
    ResetWorld();
    mWorld.reset();
    mFilter.reset();
    mSolver.reset();
    mBroadphase.reset();
    mDispatcher.reset();
    mConfig.reset();
    mBodies.clear();
    mColliders.clear();
    mJoints.clear();
    if (gCurrent == this) gCurrent = nullptr;
}

void PhysicsWorld::CreateWorld() {
    // The configuration's pools are megabytes zeroed when made: one serves every world, and
    // a reset world has given back all it took from them. Their blocks are as large as the
    // largest pair algorithm, the engine's own counted, so a new pair never goes to the heap.
    if (!mConfig) {
        btDefaultCollisionConstructionInfo info;
        info.m_customCollisionAlgorithmMaxElementSize = static_cast<int>(std::max(
            {sizeof(BoxBoxAlgorithm), sizeof(CapsuleBoxAlgorithm), sizeof(CapsuleCapsuleAlgorithm)}));
        mConfig = std::make_unique<btDefaultCollisionConfiguration>(info);
    }
    mDispatcher = std::make_unique<Dispatcher>(mConfig.get(), *this);
    const bool own = !mSettings.bulletPaths;
    if (own) mDispatcher->setNearCallback(&NearCallback);
    std::unique_ptr<btDbvtBroadphase> broadphase;
    if (own) {
        broadphase = std::make_unique<PairBroadphase>(kAllMovedShare);
        broadphase->m_prediction = kBoxPrediction;
    } else {
        broadphase = std::make_unique<btDbvtBroadphase>();
    }
    mSolver = std::make_unique<RowSolver>(mSettings.vectorSolver);
    mFilter = std::make_unique<PairFilter>(*this);
    mWorld = std::make_unique<SimWorld>(mDispatcher.get(), broadphase.get(), mSolver.get(), mConfig.get());
    mBroadphase = std::move(broadphase);
    mWorld->SetOwnPaths(own);
    mWorld->SetFlatIslandSort(mSettings.flatIslandSort);
    mWorld->getPairCache()->setOverlapFilterCallback(mFilter.get());
    mWorld->setGravity(ToBt(mGravity));
    mWorld->getSolverInfo().m_numIterations = mSettings.solverIterations;
    if (mSettings.fixedFrictionAxes)
        mWorld->getSolverInfo().m_solverMode |=
            SOLVER_USE_2_FRICTION_DIRECTIONS | SOLVER_DISABLE_VELOCITY_DEPENDENT_FRICTION_DIRECTION;
    mWorld->setForceUpdateAllAabbs(!own);
}

// Drops every simulation record and starts from an empty world: the next Sync rebuilds what is
// still registered. A fresh world restarts Bullet's internal ids, so a reloaded scene simulates
// exactly as it did the first time.
void PhysicsWorld::ResetWorld() {
    for (auto& j : mJoints)
        DropJoint(*j);
    for (auto& o : mObjects) {
        Rigidbody* b = o->body.Get();
        btRigidBody* rb = o->rigid();
        if (!b || !rb) continue;
        b->pendingVelocity = FromBt(rb->getLinearVelocity());
        b->pendingAngularVelocity = FromBt(rb->getAngularVelocity());
    }
    while (!mObjects.empty())
        DestroyObject(mObjects.back().get());
    mWriteOrder.clear();
    mEvents.Clear();
    mWorld.reset();
    mFilter.reset();
    mSolver.reset();
    mBroadphase.reset();
    mDispatcher.reset();
    CreateWorld();
    for (auto& c : mColliders) {
        if (c) c->shapeDirty = true;
    }
    for (auto& b : mBodies) {
        if (b) b->propsDirty = true;
    }
    mDirty = true;
    mRigsDirty = true;
    mFullPass = true;
}

void PhysicsWorld::SceneLoaded(Scene&) {
    ResetWorld();
}

void PhysicsWorld::SetSettings(const PhysicsSettings& s) {
    mSettings = s;
    ResetWorld();
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    mGravity = g;
    mWorld->setGravity(ToBt(g));
    for (auto& o : mObjects) {
        btRigidBody* rb = o->rigid();
        if (!rb || !o->isDynamic || !o->body->useGravity()) continue;
        rb->setGravity(ToBt(g));
        rb->activate();
    }
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto set = [&](int x, int y) {
        if (collide)
            mLayerMasks[x] |= 1u << y;
        else
            mLayerMasks[x] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
    // Re-adding every object re-filters its pairs with the new masks.
    for (auto& o : mObjects) {
        RemoveFromWorld(*o);
        AddToWorld(*o);
    }
}

// Registration -----------------------------------------------------------------------------

// A body that comes or goes may take colliders under it from another body or give them back.
void PhysicsWorld::Register(Rigidbody* body) {
    mBodies.push_back(body);
    body->syncOrder = mNextBodyOrder++;
    body->propsDirty = true;
    QueueBody(body);
    mQueuedTrees.push_back(body->gameObject());
    mDirty = true;
}

void PhysicsWorld::Unregister(Rigidbody* body) {
    std::erase_if(mBodies, [body](const Ref<Rigidbody>& r) { return !r || r.Get() == body; });
    body->syncOrder = 0;
    auto first = std::lower_bound(mOwned.begin(), mOwned.end(), body,
                                  [](const OwnedCollider& e, const Rigidbody* b) { return e.owner < b; });
    auto last = first;
    for (; last != mOwned.end() && last->owner == body; ++last) {
        last->collider->ownerKey = nullptr;
        QueueCollider(last->collider);
    }
    mOwned.erase(first, last);
    mQueuedTrees.push_back(body->gameObject());
    if (PhysObject* o = body->physObject) {
        if (btRigidBody* rb = o->rigid()) {
            body->pendingVelocity = FromBt(rb->getLinearVelocity());
            body->pendingAngularVelocity = FromBt(rb->getAngularVelocity());
        }
        DestroyObject(o);
    }
    mDirty = true;
}

void PhysicsWorld::Register(Collider* collider) {
    mColliders.push_back(collider);
    collider->serial = mNextSerial++;
    collider->shapeDirty = true;
    collider->registered = true;
    QueueCollider(collider);
    mDirty = true;
}

void PhysicsWorld::Unregister(Collider* collider) {
    std::erase_if(mColliders, [collider](const Ref<Collider>& r) { return !r || r.Get() == collider; });
    collider->registered = false;
    UnlistOwned(collider);
    if (PhysObject* o = collider->physObject) {
        if (o->kind == PhysObject::Kind::Body) {
            collider->physObject = nullptr; // the body drops the shape at the next Sync
        } else {
            DestroyObject(o);
        }
    }
    mDirty = true;
}

void PhysicsWorld::Register(Joint* joint) {
    std::unique_ptr<PhysJoint> j;
    if (mSpareJoints.empty()) {
        j = std::make_unique<PhysJoint>();
    } else {
        j = std::move(mSpareJoints.back());
        mSpareJoints.pop_back();
    }
    j->joint = joint;
    joint->physJoint = j.get();
    mJoints.push_back(std::move(j));
    mDirty = true;
}

void PhysicsWorld::Unregister(Joint* joint) {
    for (auto it = mJoints.begin(); it != mJoints.end(); ++it) {
        if ((*it)->joint.Get() != joint) continue;
        DropJoint(**it);
        **it = PhysJoint{};
        mSpareJoints.push_back(std::move(*it));
        mJoints.erase(it);
        break;
    }
    joint->physJoint = nullptr;
    mRigsDirty = true;
    mDirty = true;
}

// World membership -------------------------------------------------------------------------

void PhysicsWorld::AddToWorld(PhysObject& o) {
    if (o.inWorld) return;
    int group = static_cast<int>(1u << (o.layer & 31));
    int mask = static_cast<int>(mLayerMasks[o.layer & 31]);
    if (btRigidBody* rb = o.rigid()) {
        mWorld->addRigidBody(rb, group, mask);
        if (o.isDynamic && !o.body->useGravity()) rb->setGravity(btVector3(0, 0, 0));
    } else {
        mWorld->addCollisionObject(o.object.get(), group, mask);
    }
    o.inWorld = true;
}

void PhysicsWorld::RemoveFromWorld(PhysObject& o) {
    if (!o.inWorld) return;
    if (btRigidBody* rb = o.rigid())
        mWorld->removeRigidBody(rb);
    else
        mWorld->removeCollisionObject(o.object.get());
    o.inWorld = false;
}

void PhysicsWorld::DestroyObject(PhysObject* o) {
    for (auto& j : mJoints) {
        if (j->a == o || j->b == o) {
            DropJoint(*j);
            j->dirty = true;
            mRigsDirty = true;
        }
    }
    RemoveFromWorld(*o);
    std::erase(mTouched, o);
    std::erase(mNewBodies, o);
    std::erase(mRelink, o);
    for (auto& c : o->colliders) {
        if (c && c->physObject == o) c->physObject = nullptr;
    }
    if (Rigidbody* b = o->body.Get(); b && b->physObject == o) b->physObject = nullptr;
    std::erase(mWriteOrder, o);
    for (auto& other : mObjects) {
        if (other->parentBody == o) other->parentBody = nullptr;
    }
    auto it = std::find_if(mObjects.begin(), mObjects.end(), [o](const auto& p) { return p.get() == o; });
    if (it == mObjects.end()) return;
    Recycle(std::move(*it));
    mObjects.erase(it);
}

std::unique_ptr<PhysObject> PhysicsWorld::MakeObject() {
    if (mSpareObjects.empty()) {
        // Room for a compound body's shapes, so a record reused for a larger body does not grow.
        auto o = std::make_unique<PhysObject>();
        o->children.reserve(kShapesReserved);
        o->colliders.reserve(kShapesReserved);
        return o;
    }
    std::unique_ptr<PhysObject> o = std::move(mSpareObjects.back());
    mSpareObjects.pop_back();
    return o;
}

// A destroyed record made as new, keeping the room of its shape and collider lists.
void PhysicsWorld::Recycle(std::unique_ptr<PhysObject> o) {
    auto children = std::move(o->children);
    auto colliders = std::move(o->colliders);
    children.clear();
    colliders.clear();
    *o = PhysObject{};
    o->children = std::move(children);
    o->colliders = std::move(colliders);
    mSpareObjects.push_back(std::move(o));
}

int PhysicsWorld::BodyCount() const {
    int n = 0;
    for (const auto& o : mObjects)
        n += o->kind == PhysObject::Kind::Body;
    return n;
}

int PhysicsWorld::AwakeBodyCount() const {
    int n = 0;
    for (const auto& o : mObjects)
        n += o->isDynamic && o->object->isActive();
    return n;
}
