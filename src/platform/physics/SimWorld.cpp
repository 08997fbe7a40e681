#include "platform/physics/internal/SimWorld.h"

#include "platform/physics/internal/SphereBoxCast.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <iterator>

namespace {
// A moving obstacle longer than this on the sorting axis is looked at by every sweep: kept in
// the sorted list it would lengthen the stretch of it each sweep reads.
constexpr btScalar kLongObstacle = 1.5f;
// Widens the stretch read against rounding: a few more boxes read, none missed.
constexpr btScalar kAxisSlack = 0.01f;
} // namespace

// Bullet damps every dynamic body and works out where it would move in the step, asleep or not.
// A body asleep at rest stays as it is and, unless sleeping bodies' boxes are kept up to date,
// nothing reads where it would move before it wakes and this runs for it again.
void SimWorld::predictUnconstraintMotion(btScalar timeStep) {
    if (getForceUpdateAllAabbs()) {
        btDiscreteDynamicsWorld::predictUnconstraintMotion(timeStep);
        return;
    }
    auto still = [](const btVector3& v) { return v.x() == 0 && v.y() == 0 && v.z() == 0; };
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        if (body->getActivationState() == ISLAND_SLEEPING && still(body->getLinearVelocity()) &&
            still(body->getAngularVelocity()))
            continue;
        Damp(*body, timeStep);
        PredictMove(*body, timeStep);
    }
}

// Bullet's prediction, or its position alone (the same sum as Bullet's) with the pose's own
// rotation: the matrix-to-quaternion and back and the turn's sine and cosine are left out.
void SimWorld::PredictMove(btRigidBody& body, btScalar timeStep) {
    btTransform& ahead = body.getInterpolationWorldTransform();
    if (!mOwn) {
        body.predictIntegratedTransform(timeStep, ahead);
        return;
    }
    const btTransform& pose = body.getWorldTransform();
    ahead.setBasis(pose.getBasis());
    ahead.setOrigin(pose.getOrigin() + body.getLinearVelocity() * timeStep);
}

// Bullet's own damping without its two powf calls per body and step: the factors are the same
// numbers, kept for the few damping values bodies have.
void SimWorld::Damp(btRigidBody& body, btScalar timeStep) {
    body.setLinearVelocity(body.getLinearVelocity() * DampingFactor(body.getLinearDamping(), timeStep));
    body.setAngularVelocity(body.getAngularVelocity() * DampingFactor(body.getAngularDamping(), timeStep));
}

btScalar SimWorld::DampingFactor(btScalar damping, btScalar timeStep) {
    for (const Factor& f : mFactors) {
        if (f.damping == damping && f.timeStep == timeStep) return f.factor;
    }
    Factor made{damping, timeStep, btPow(btScalar(1) - damping, timeStep)};
    if (mFactors.size() < kFactors) mFactors.push_back(made);
    return made.factor;
}

// Bullet's integration of the bodies' moves without its cutting sweep: the same moves, as
// Bullet makes them with its sweep gated off.
void SimWorld::integrateTransforms(btScalar timeStep) {
    if (!mOwn || getApplySpeculativeContactRestitution()) {
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        return;
    }
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        body->setHitFraction(1);
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        body->predictIntegratedTransform(timeStep, predicted);
        body->proceedToTransform(predicted);
    }
}

// Islands as Bullet makes them, but from the bodies that touch (manifolds holding points) where
// Bullet unites every pair whose broadphase boxes overlap: in a crowd the stretched boxes overlap
// all over the room, which then becomes one island that can only sleep as a whole, and the pass
// over every pair grows with the square of the crowd. Predictive contacts and joints unite their
// bodies as in Bullet.
void SimWorld::calculateSimulationIslands() {
    if (!mOwn) {
        btDiscreteDynamicsWorld::calculateSimulationIslands();
        return;
    }
    btSimulationIslandManager& islands = *getSimulationIslandManager();
    int index = 0;
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
        o->setCompanionId(-1);
        o->setHitFraction(1);
    }
    islands.initUnionFind(index);
    btUnionFind& find = islands.getUnionFind();
    UniteTouching(find);
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
        const btCollisionObject* a = m_predictiveManifolds[i]->getBody0();
        const btCollisionObject* b = m_predictiveManifolds[i]->getBody1();
        if (!a->isStaticOrKinematicObject() && !b->isStaticOrKinematicObject())
            find.unite(a->getIslandTag(), b->getIslandTag());
    }
    for (int i = 0; i < m_constraints.size(); ++i) {
        const btTypedConstraint* c = m_constraints[i];
        if (!c->isEnabled()) continue;
        const btRigidBody& a = c->getRigidBodyA();
        const btRigidBody& b = c->getRigidBodyB();
        if (!a.isStaticOrKinematicObject() && !b.isStaticOrKinematicObject())
            find.unite(a.getIslandTag(), b.getIslandTag());
    }
    islands.storeIslandActivationState(this);
}

void SimWorld::UniteTouching(btUnionFind& find) {
    btDispatcher& dispatcher = *getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (a->mergesSimulationIslands() && b->mergesSimulationIslands())
            find.unite(a->getIslandTag(), b->getIslandTag());
    }
}

void SimWorld::solveConstraints(btContactSolverInfo& info) {
    if (!mFlatIslands) {
        btDiscreteDynamicsWorld::solveConstraints(info);
        return;
    }
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
    mIslands.Solve(*this, *m_islandManager, *m_constraintSolver, m_constraints, info, getDebugDrawer());
    m_constraintSolver->allSolved(info, getDebugDrawer());
}

bool SimWorld::IsObstacle(const btCollisionObject& object, const btBroadphaseProxy& proxy) {
    if (!object.hasContactResponse()) return false;
    if (object.isStaticOrKinematicObject()) return true;
    // A body held by no joint is a prop (a crate, a barrel, a ball): something a player sees
    // pass through.
    const btRigidBody* body = btRigidBody::upcast(&object);
    if (body && body->getNumConstraintRefs() == 0) return true;
    btVector3 size = proxy.m_aabbMax - proxy.m_aabbMin;
    return size[size.maxAxis()] >= kObstacleSize;
}

// One body's sphere swept from its pose to where it moves in the step, keeping the nearest
// obstacle it would run into: the same filters and the same cast as Bullet's own sweep ahead,
// over fewer candidates.
struct SimWorld::Sweep : btCollisionWorld::ClosestConvexResultCallback {
    Sweep(btRigidBody& body, const btTransform& to, btCollisionWorld& world)
        : ClosestConvexResultCallback(body.getWorldTransform().getOrigin(), to.getOrigin()), me(body),
          sphere(body.getCcdSweptSphereRadius()), from(body.getWorldTransform()), target(to), world(world) {
        // The sphere keeps its orientation: only the path counts.
        target.setBasis(from.getBasis());
        const btBroadphaseProxy* proxy = body.getBroadphaseHandle();
        m_collisionFilterGroup = proxy->m_collisionFilterGroup;
        m_collisionFilterMask = proxy->m_collisionFilterMask;
        allowedPenetration = world.getDispatchInfo().m_allowedCcdPenetration;
        btVector3 path = target.getOrigin() - from.getOrigin();
        btVector3 direction = path.fuzzyZero() ? btVector3(0, 0, 0) : path.normalized();
        for (int i = 0; i < 3; ++i) {
            inverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            signs[i] = inverse[i] < 0;
        }
        length = direction.dot(path);
        btScalar r = sphere.getMargin();
        half.setValue(r, r, r);
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (proxy->m_clientObject == &me || !ClosestConvexResultCallback::needsCollision(proxy)) return false;
        btOverlappingPairCache* pairs = world.getPairCache();
        if (pairs->getOverlapFilterCallback() &&
            !pairs->needsBroadphaseCollision(proxy, me.getBroadphaseHandle()))
            return false;
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        btDispatcher* dispatcher = world.getDispatcher();
        return dispatcher->needsCollision(&me, other) && dispatcher->needsResponse(&me, other);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        if (result.m_hitCollisionObject == &me || !result.m_hitCollisionObject->hasContactResponse())
            return 1;
        // Moving away from the surface (or into it by less than allowed) is no hit.
        if (result.m_hitNormalLocal.dot(m_convexToWorld - m_convexFromWorld) >= -allowedPenetration) return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    // Whether the sphere's path passes through the box.
    bool Crosses(const btVector3& min, const btVector3& max) const {
        btVector3 bounds[2] = {min - half, max + half};
        btScalar t = 1;
        return btRayAabb2(from.getOrigin(), inverse, signs, bounds, t, 0, length);
    }

    // An obstacle whose box meets the box around the path: cast at if the path crosses it.
    void Meet(const Obstacle& obstacle) {
        if (Crosses(obstacle.min, obstacle.max)) Cast(*obstacle.proxy);
    }

    void Cast(const btBroadphaseProxy& proxy) {
        if (m_closestHitFraction == 0) return;
        auto* other = static_cast<btCollisionObject*>(proxy.m_clientObject);
        if (!needsCollision(other->getBroadphaseHandle())) return;
        if (other->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            CastAtBox(*other);
            return;
        }
        // As in Bullet's sweep: the cast allows no penetration, only the hit test does.
        btCollisionWorld::objectQuerySingle(&sphere, from, target, other, other->getCollisionShape(),
                                            other->getWorldTransform(), *this, 0);
    }

    // The cast at a box in closed form, reported as Bullet's cast reports its hit.
    void CastAtBox(const btCollisionObject& other) {
        SphereBoxCast::Hit hit;
        const auto& box = *static_cast<const btBoxShape*>(other.getCollisionShape());
        if (!SphereBoxCast::Cast(from.getOrigin(), target.getOrigin(), sphere.getRadius(), box,
                                 other.getWorldTransform(), hit) ||
            hit.fraction >= m_closestHitFraction)
            return;
        btCollisionWorld::LocalConvexResult result(&other, nullptr, hit.normal, hit.point, hit.fraction);
        addSingleResult(result, true);
    }

    btRigidBody& me;
    btSphereShape sphere;
    btTransform from, target;
    btCollisionWorld& world;
    btScalar allowedPenetration = 0;
    btVector3 inverse, half;
    unsigned signs[3];
    btScalar length = 0;
};

void SimWorld::createPredictiveContacts(btScalar timeStep) {
    if (!mOwn) {
        btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
        return;
    }
    releasePredictiveContacts();
    mSweepers.clear();
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), high = -low;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        body.setHitFraction(1);
        if (!SweepsAhead(body)) continue;
        mSweepers.push_back(&body);
        const btScalar r = body.getCcdSweptSphereRadius();
        const btVector3 half(r, r, r);
        low.setMin(body.getWorldTransform().getOrigin() - half);
        low.setMin(body.getInterpolationWorldTransform().getOrigin() - half);
        high.setMax(body.getWorldTransform().getOrigin() + half);
        high.setMax(body.getInterpolationWorldTransform().getOrigin() + half);
    }
    if (mSweepers.empty()) return;
    GatherObstacles(btDbvtVolume::FromMM(low, high));
    for (btRigidBody* body : mSweepers)
        SweepAhead(*body);
}

// Whether the body moves far enough in the step to be swept, as Bullet tells it.
bool SimWorld::SweepsAhead(const btRigidBody& body) const {
    if (!body.isActive() || body.isStaticOrKinematicObject()) return false;
    btScalar threshold = body.getCcdSquareMotionThreshold();
    if (threshold == 0 || !getDispatchInfo().m_useContinuous || !body.getCollisionShape()->isConvex())
        return false;
    // The unconstrained move of the step has just put the body's pose ahead there.
    const btTransform& to = body.getInterpolationWorldTransform();
    return (to.getOrigin() - body.getWorldTransform().getOrigin()).length2() > threshold;
}

// The sweep is set up only for a path whose box meets an obstacle's: most meet none.
void SimWorld::SweepAhead(btRigidBody& body) {
    const btTransform& to = body.getInterpolationWorldTransform();
    const btScalar r = body.getCcdSweptSphereRadius();
    const btVector3 half(r, r, r);
    btVector3 low = body.getWorldTransform().getOrigin(), high = low;
    low.setMin(to.getOrigin());
    high.setMax(to.getOrigin());
    FindObstacles(low - half, high + half);
    if (mMet.empty()) return;
    Sweep sweep(body, to, *this);
    for (const Obstacle* obstacle : mMet)
        sweep.Meet(*obstacle);
    if (sweep.hasHit() && sweep.m_closestHitFraction < 1) AddPredictiveContact(body, to.getOrigin(), sweep);
}

// Leaves of the resting tree that are obstacles within the box of the step's sweeps.
struct SimWorld::Gatherer : btDbvt::ICollide {
    explicit Gatherer(std::vector<Obstacle>& into) : into(into) {}
    void Process(const btDbvtNode* leaf) override {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        if (!IsObstacle(*static_cast<const btCollisionObject*>(proxy->m_clientObject), *proxy)) return;
        into.push_back({leaf->volume.Mins(), leaf->volume.Maxs(), proxy});
    }
    std::vector<Obstacle>& into;
};

// The obstacles any of the step's sweeps may meet, read once a step (the broadphase stays as it
// is through the sweeps): the moving tree's from the broadphase's lists of its leaves, the
// resting tree's (a whole level) by a search of the tree by the box around all the sweeps.
void SimWorld::GatherObstacles(const btDbvtVolume& around) {
    mObstacles.clear();
    mLongObstacles.clear();
    for (int stage = 0; stage < btDbvtBroadphase::STAGECOUNT; ++stage) {
        for (const btDbvtProxy* p = mTree.m_stageRoots[stage]; p; p = p->links[1]) {
            const btDbvtVolume& box = p->leaf->volume;
            if (!Intersect(box, around)) continue;
            if (!IsObstacle(*static_cast<const btCollisionObject*>(p->m_clientObject), *p)) continue;
            mObstacles.push_back({box.Mins(), box.Maxs(), p});
        }
    }
    Gatherer resting(mObstacles);
    btDbvt& tree = mTree.m_sets[1];
    tree.collideTVNoStackAlloc(tree.m_root, around, mStack, resting);
    if (mObstacles.empty()) return;
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), high = -low;
    for (const Obstacle& o : mObstacles) {
        low.setMin(o.min + o.max);
        high.setMax(o.min + o.max);
    }
    const int axis = mAxis = (high - low).maxAxis();
    auto isLong = [axis](const Obstacle& o) { return o.max[axis] - o.min[axis] > kLongObstacle; };
    std::copy_if(mObstacles.begin(), mObstacles.end(), std::back_inserter(mLongObstacles), isLong);
    mObstacles.erase(std::remove_if(mObstacles.begin(), mObstacles.end(), isLong), mObstacles.end());
    std::sort(mObstacles.begin(), mObstacles.end(), [axis](const Obstacle& a, const Obstacle& b) {
        if (a.min[axis] != b.min[axis]) return a.min[axis] < b.min[axis];
        return a.proxy->m_uniqueId < b.proxy->m_uniqueId;
    });
    mLongest = 0;
    for (const Obstacle& o : mObstacles)
        mLongest = std::max(mLongest, o.max[axis] - o.min[axis]);
}

// The obstacles whose boxes meet the box around a path: the long ones, then those whose stretch
// on the axis meets the path's.
void SimWorld::FindObstacles(const btVector3& low, const btVector3& high) {
    mMet.clear();
    auto meets = [&low, &high](const Obstacle& o) {
        return o.min.x() <= high.x() && o.max.x() >= low.x() && o.min.y() <= high.y() &&
               o.max.y() >= low.y() && o.min.z() <= high.z() && o.max.z() >= low.z();
    };
    for (const Obstacle& o : mLongObstacles)
        if (meets(o)) mMet.push_back(&o);
    const int axis = mAxis;
    const btScalar from = low[axis] - mLongest - kAxisSlack, to = high[axis];
    auto first = std::lower_bound(mObstacles.begin(), mObstacles.end(), from,
                                  [axis](const Obstacle& o, btScalar v) { return o.min[axis] < v; });
    for (auto o = first; o != mObstacles.end() && o->min[axis] <= to; ++o)
        if (meets(*o)) mMet.push_back(&*o);
}

// A contact ahead at the hit, as Bullet makes it: the solver keeps the body from closing the
// gap by more than the step allows.
void SimWorld::AddPredictiveContact(btRigidBody& body, const btVector3& to, const Sweep& sweep) {
    const btVector3& from = body.getWorldTransform().getOrigin();
    const btCollisionObject* hit = sweep.m_hitCollisionObject;
    btVector3 travel = (to - from) * sweep.m_closestHitFraction;
    btPersistentManifold* manifold = m_dispatcher1->getNewManifold(&body, hit);
    m_predictiveManifolds.push_back(manifold);
    btVector3 worldOnB = from + travel;
    btManifoldPoint point(btVector3(0, 0, 0), hit->getWorldTransform().inverse() * worldOnB,
                          sweep.m_hitNormalWorld, travel.dot(-sweep.m_hitNormalWorld));
    btManifoldPoint& added = manifold->getContactPoint(manifold->addManifoldPoint(point, true));
    added.m_combinedRestitution = 0;
    added.m_combinedFriction = gCalculateCombinedFrictionCallback(&body, hit);
    added.m_positionWorldOnA = from;
    added.m_positionWorldOnB = worldOnB;
}
