// Building the world from the components: colliders to shapes, bodies, joints and rigs.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace {

constexpr float kDegToRad = 0.017453292519943295f;

Vector3 AbsScale(const Transform* t) {
    Vector3 s = t->lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// The collider's shape at its transform's scale; its smallest half extent goes to `thin`.
std::unique_ptr<btCollisionShape> MakeShape(const Collider* c, float& thin) {
    Vector3 s = AbsScale(c->transform());
    if (auto* box = dynamic_cast<const BoxCollider*>(c)) {
        Vector3 h = Vector3::Scale(box->size(), s) * 0.5f;
        auto shape = std::make_unique<btBoxShape>(ToBt(h));
        thin = std::min({h.x, h.y, h.z});
        shape->setMargin(std::min(0.04f, thin * 0.2f));
        return shape;
    }
    if (auto* sphere = dynamic_cast<const SphereCollider*>(c)) {
        thin = sphere->scaledRadius();
        return std::make_unique<btSphereShape>(thin);
    }
    if (auto* cap = dynamic_cast<const CapsuleCollider*>(c)) {
        float r = cap->scaledRadius();
        float cyl = std::max(0.0f, cap->scaledHeight() - 2 * r);
        thin = r;
        switch (cap->direction()) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, cyl);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, cyl);
        default:
            return std::make_unique<btCapsuleShape>(r, cyl);
        }
    }
    thin = 0.5f;
    return std::make_unique<btSphereShape>(0.5f);
}

// The collider's shape frame in world space: its transform's rotation at its centre.
btTransform ShapePose(const Collider* c) {
    return btTransform(ToBt(c->transform()->rotation()), ToBt(c->worldCenter()));
}

int DepthOf(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p; p = p->parent())
        ++d;
    return d;
}

// Rigidbody drag is a per-second rate; Bullet's damping is the fraction lost per second.
float DampingOf(float drag) {
    return std::clamp(1.0f - std::exp(-drag), 0.0f, 1.0f);
}

// Without rolling friction a capsule or ball on the floor rolls on for seconds and never sleeps.
// Only a body that can roll carries it, at twice the setting: a pair combines each side's rolling
// friction with the other's friction and sums the two, so a round body against an ordinary surface
// resists as if both carried it, and a pair of boxes (which cannot roll) feeds the solver no
// rolling rows.
void ApplyMaterial(btCollisionObject* o, const Collider* c, const PhysicsSettings& s, bool rolls) {
    auto m = c ? c->material() : nullptr;
    o->setFriction(m ? m->friction : 0.6f);
    o->setRestitution(m ? m->bounciness : 0.0f);
    float rolling = rolls ? 2 * s.rollingFriction : 0.0f;
    o->setRollingFriction(rolling);
    o->setSpinningFriction(rolling);
}

// A joint whose twist and second swing are both this narrow moves about its swing axis only (a
// knee, an elbow): it is simulated as a hinge, far cheaper for the solver than a ball joint with
// three angle limits, and the few degrees it gives up do not show.
constexpr float kHingeLimit = 15;

// The simulation's constraint for a rag-doll limb joint. Its frame has the twist axis as x, the
// swing axis as y and the third axis as z; the joint rests at the pose the two bodies have now.
std::unique_ptr<btTypedConstraint> MakeLimbConstraint(const CharacterJoint& cj, bool rowsOnDemand,
                                                      btRigidBody& ra, btRigidBody& rb,
                                                      const btTransform& worldA, const btTransform& worldB) {
    const Transform* t = cj.transform();
    Vector3 twist = t->TransformDirection(cj.axis).normalized();
    Vector3 swing = Vector3::ProjectOnPlane(t->TransformDirection(cj.swingAxis), twist).normalized();
    if (swing.sqrMagnitude() < 1e-6f) swing = Vector3::ProjectOnPlane(Vector3::up(), twist).normalized();
    Vector3 third = Vector3::Cross(twist, swing);
    btMatrix3x3 basis(twist.x, swing.x, third.x, twist.y, swing.y, third.y, twist.z, swing.z, third.z);
    btTransform frame(basis, ToBt(t->TransformPoint(cj.anchor)));
    btTransform inA = worldA.inverse() * frame;
    btTransform inB = worldB.inverse() * frame;
    float swing1 = std::min(cj.swing1Limit, 85.0f) * kDegToRad;
    if (cj.twistLimit <= kHingeLimit && cj.swing2Limit <= kHingeLimit) {
        // A hinge turns about its frame's z axis: a quarter turn about x brings the swing axis there.
        btTransform toHinge(btQuaternion(btVector3(1, 0, 0), -SIMD_HALF_PI));
        auto hinge = std::make_unique<btHingeConstraint>(ra, rb, inA * toHinge, inB * toHinge);
        hinge->setLimit(-swing1, swing1);
        return hinge;
    }
    // Shoulders, hips, the spine and the neck: angle limits about all three axes. (A cone-twist
    // joint would be cheaper still, but its limits jitter and keep a resting rag-doll awake.)
    std::unique_ptr<btGeneric6DofSpring2Constraint> ball;
    if (rowsOnDemand)
        ball = std::make_unique<LimbJoint>(ra, rb, inA, inB);
    else
        ball = std::make_unique<btGeneric6DofSpring2Constraint>(ra, rb, inA, inB, RO_XYZ);
    ball->setLinearLowerLimit(btVector3(0, 0, 0));
    ball->setLinearUpperLimit(btVector3(0, 0, 0));
    btVector3 limit(cj.twistLimit * kDegToRad, swing1, cj.swing2Limit * kDegToRad);
    ball->setAngularLowerLimit(-limit);
    ball->setAngularUpperLimit(limit);
    return ball;
}

} // namespace

Rigidbody* PhysicsWorld::OwnerOf(const Collider* c) const {
    for (GameObject* g = c->gameObject(); g; g = g->Parent()) {
        for (const auto& component : g->Components()) {
            auto* b = dynamic_cast<Rigidbody*>(component.get());
            if (b && b->isActiveAndEnabled()) return b;
        }
    }
    return nullptr;
}

void PhysicsWorld::Sync() {
    if (!mWorld) return;
    if (!mDirty) {
        SyncBodyProps();
        return;
    }
    mDirty = false;
    mPropsDirty = false;
    AssignColliders();
    for (size_t i = 0; i < mBodies.size(); ++i) {
        Rigidbody* b = mBodies[i].Get();
        if (!b) continue;
        ListBodyColliders(b);
        const std::vector<Collider*>& list = mBodyColliders;
        PhysObject* o = b->physObject;
        bool same = o && o->colliders.size() == list.size();
        for (size_t k = 0; same && k < list.size(); ++k) {
            same = o->colliders[k].Get() == list[k] && !list[k]->shapeDirty && list[k]->physObject == o;
        }
        if (!same)
            BuildBody(b, list);
        else if (b->propsDirty)
            ApplyBodyProps(b);
    }
    SyncJoints();
    if (mRigsDirty) ComputeRigs();
    OrderWrites();
    LinkParentBodies();
    // A limb joint takes at most nine rows (three for the anchor, two per angle limit).
    int joints = static_cast<int>(mJoints.size());
    mSolver->Reserve(static_cast<int>(mWriteOrder.size()), joints, 9 * joints);
}

// The body's solid colliders in registration order, into mBodyColliders.
void PhysicsWorld::ListBodyColliders(const Rigidbody* body) {
    mBodyColliders.clear();
    auto it = std::lower_bound(mOwned.begin(), mOwned.end(), body,
                               [](const OwnedCollider& e, const Rigidbody* b) { return e.owner < b; });
    for (; it != mOwned.end() && it->owner == body; ++it)
        mBodyColliders.push_back(it->collider);
}

// Bodies by hierarchy depth, parents first, in creation order within a depth.
void PhysicsWorld::OrderWrites() {
    mWriteOrder.clear();
    int deepest = -1;
    for (auto& o : mObjects) {
        o->rebuilt = false;
        if (o->kind == PhysObject::Kind::Body) deepest = std::max(deepest, o->depth);
    }
    for (int depth = 0; depth <= deepest; ++depth) {
        for (auto& o : mObjects) {
            if (o->kind == PhysObject::Kind::Body && o->depth == depth) mWriteOrder.push_back(o.get());
        }
    }
}

// Only bodies' own settings changed: the bodies stay made of the same colliders, in the same
// order. A body not yet in the simulation needs the full pass.
void PhysicsWorld::SyncBodyProps() {
    if (!mPropsDirty) return;
    mPropsDirty = false;
    for (const Ref<Rigidbody>& ref : mBodies) {
        Rigidbody* b = ref.Get();
        if (!b || !b->propsDirty) continue;
        if (!b->physObject) {
            mDirty = true;
            Sync();
            return;
        }
    }
    for (const Ref<Rigidbody>& ref : mBodies) {
        Rigidbody* b = ref.Get();
        if (b && b->propsDirty) ApplyBodyProps(b);
    }
    SyncJoints();
    if (mRigsDirty) ComputeRigs();
}

// Each body finds the body on its transform's parent through a list of the bodies ordered by
// their transforms, built once per pass (the transforms serve as keys only).
void PhysicsWorld::LinkParentBodies() {
    mByTransform.clear();
    for (PhysObject* o : mWriteOrder) {
        if (const Transform* t = o->transform.Get()) mByTransform.emplace_back(t, o);
    }
    std::sort(mByTransform.begin(), mByTransform.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    for (PhysObject* o : mWriteOrder) {
        o->parentBody = nullptr;
        const Transform* t = o->transform.Get();
        const Transform* p = t ? t->parent() : nullptr;
        if (!p) continue;
        auto it = std::lower_bound(mByTransform.begin(), mByTransform.end(), p,
                                   [](const auto& entry, const Transform* key) { return entry.first < key; });
        if (it != mByTransform.end() && it->first == p) o->parentBody = it->second;
    }
}

// Static colliders and triggers get objects of their own; solid colliders under a body are
// listed for it. A collider that moved from one kind to another leaves its old object.
void PhysicsWorld::AssignColliders() {
    mOwned.clear();
    for (size_t i = 0; i < mColliders.size(); ++i) {
        Collider* c = mColliders[i].Get();
        if (!c) continue;
        Rigidbody* owner = OwnerOf(c);
        if (!c->isTrigger() && owner) {
            if (c->physObject && c->physObject->kind != PhysObject::Kind::Body) DestroyObject(c->physObject);
            mOwned.push_back({owner, i, c});
            continue;
        }
        PhysObject::Kind kind = c->isTrigger() ? PhysObject::Kind::Trigger : PhysObject::Kind::Static;
        PhysObject* o = c->physObject;
        if (o && !c->shapeDirty && o->kind == kind && o->body.Get() == owner) continue;
        if (o && o->kind == PhysObject::Kind::Body)
            c->physObject = nullptr;
        else if (o)
            DestroyObject(o);
        BuildSingle(c, owner);
    }
    std::sort(mOwned.begin(), mOwned.end(), [](const OwnedCollider& a, const OwnedCollider& b) {
        return a.owner != b.owner ? a.owner < b.owner : a.order < b.order;
    });
}

void PhysicsWorld::BuildSingle(Collider* c, Rigidbody* owner) {
    auto o = std::make_unique<PhysObject>();
    o->kind = c->isTrigger() ? PhysObject::Kind::Trigger : PhysObject::Kind::Static;
    o->body = owner;
    o->bodyKey = owner;
    o->hasBody = owner != nullptr;
    o->transform = c->transform();
    o->serial = c->serial;
    o->layer = c->gameObject()->layer;
    o->children.push_back(MakeShape(c, o->thin));
    o->colliders.push_back(c);
    o->object = std::make_unique<btCollisionObject>();
    btCollisionObject* obj = o->object.get();
    obj->setCollisionShape(o->children.front().get());
    obj->setWorldTransform(ShapePose(c));
    obj->setUserPointer(o.get());
    ApplyMaterial(obj, c, mSettings, false);
    if (o->kind == PhysObject::Kind::Trigger) {
        // A trigger stays awake so it keeps seeing bodies that fall asleep inside it.
        obj->setCollisionFlags(
            btCollisionObject::CF_NO_CONTACT_RESPONSE |
            (owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
        obj->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        obj->forceActivationState(ISLAND_SLEEPING);
    }
    o->KeepPose(PoseOf(c->transform()), *c->transform());
    c->physObject = o.get();
    c->childIndex = 0;
    c->shapeDirty = false;
    AddToWorld(*o);
    mObjects.push_back(std::move(o));
}

void PhysicsWorld::BuildBody(Rigidbody* body, const std::vector<Collider*>& colliders) {
    PhysObject* o = body->physObject;
    bool isNew = !o;
    if (isNew) {
        auto made = std::make_unique<PhysObject>();
        made->kind = PhysObject::Kind::Body;
        made->body = body;
        made->bodyKey = body;
        made->hasBody = true;
        made->transform = body->transform();
        made->serial = mNextSerial++;
        btRigidBody::btRigidBodyConstructionInfo info(body->mass(), nullptr, nullptr);
        made->object = std::make_unique<btRigidBody>(info);
        made->object->setUserPointer(made.get());
        made->wasKinematic = body->isKinematic();
        o = made.get();
        body->physObject = o;
        mObjects.push_back(std::move(made));
    } else {
        RemoveFromWorld(*o);
    }
    for (auto& old : o->colliders) {
        if (old && old->physObject == o) old->physObject = nullptr;
    }
    btTransform bodyPose = PoseOf(body->transform());
    btTransform toLocal = bodyPose.inverse();
    std::vector<std::unique_ptr<btCollisionShape>>& shapes = mShapes;
    std::vector<btTransform>& locals = mLocals;
    std::vector<btScalar>& masses = mMasses;
    shapes.clear();
    locals.clear();
    masses.clear();
    float thin = std::numeric_limits<float>::max();
    for (Collider* c : colliders) {
        float t = 0;
        shapes.push_back(MakeShape(c, t));
        thin = std::min(thin, t);
        locals.push_back(toLocal * ShapePose(c));
        masses.push_back(std::max(c->Volume(), 1e-9f));
    }
    btTransform principal = btTransform::getIdentity();
    btVector3 unitInertia(0.1f, 0.1f, 0.1f); // a 0.5 m ball, for a body without colliders
    std::unique_ptr<btCompoundShape> compound;
    if (colliders.size() == 1) {
        principal = locals.front();
        shapes.front()->calculateLocalInertia(1, unitInertia);
    } else {
        // Several colliders: a compound around the centre of mass, on its principal axes.
        compound = std::make_unique<btCompoundShape>(false, static_cast<int>(colliders.size()));
        for (size_t i = 0; i < shapes.size(); ++i)
            compound->addChildShape(locals[i], shapes[i].get());
        if (!colliders.empty()) {
            float total = std::accumulate(masses.begin(), masses.end(), 0.0f);
            for (btScalar& m : masses)
                m /= total;
            compound->calculatePrincipalAxisTransform(masses.data(), principal, unitInertia);
            btTransform inv = principal.inverse();
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                compound->updateChildTransform(i, inv * locals[static_cast<size_t>(i)], false);
            }
            compound->recalculateLocalAabb();
        }
    }
    // A thin limb spins almost freely about its long axis; solving joints and contacts on
    // such a body jitters and keeps the rig awake. A floor on each axis calms it.
    float floor = 0.25f * std::max({unitInertia.x(), unitInertia.y(), unitInertia.z()});
    unitInertia.setMax(btVector3(floor, floor, floor));
    o->com = principal;
    o->comInverse = principal.inverse();
    o->unitInertia = unitInertia;
    o->thin = colliders.empty() ? 0.25f : thin;
    o->rolls = std::all_of(colliders.begin(), colliders.end(),
                           [](const Collider* c) { return !dynamic_cast<const BoxCollider*>(c); });
    o->layer = body->gameObject()->layer;
    o->depth = DepthOf(body->transform());
    btRigidBody* rb = o->rigid();
    rb->setCollisionShape(compound ? static_cast<btCollisionShape*>(compound.get()) : shapes.front().get());
    o->compound = std::move(compound);
    // The old shapes go only now that the body holds the new ones; both lists keep their room.
    std::swap(o->children, shapes);
    shapes.clear();
    o->colliders.assign(colliders.begin(), colliders.end());
    for (size_t i = 0; i < colliders.size(); ++i) {
        colliders[i]->physObject = o;
        colliders[i]->childIndex = static_cast<int>(i);
        colliders[i]->shapeDirty = false;
    }
    rb->setWorldTransform(bodyPose * principal);
    rb->setInterpolationWorldTransform(rb->getWorldTransform());
    if (isNew) {
        rb->setLinearVelocity(ToBt(body->pendingVelocity));
        rb->setAngularVelocity(ToBt(body->pendingAngularVelocity));
    }
    o->KeepPose(bodyPose, *body->transform());
    o->rebuilt = true;
    mRigsDirty = true;
    ApplyBodyProps(body);
}

void PhysicsWorld::ApplyBodyProps(Rigidbody* body) {
    PhysObject* o = body->physObject;
    btRigidBody* rb = o->rigid();
    RemoveFromWorld(*o);
    bool kinematic = body->isKinematic();
    int flags = rb->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb->setCollisionFlags(flags);
    if (kinematic) {
        rb->setMassProps(0, btVector3(0, 0, 0));
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        rb->setMassProps(body->mass(), o->unitInertia * body->mass());
        if (o->wasKinematic) {
            // Going limp starts at rest where the transform shows the body (an animated bone
            // may have slept in the simulation at an older pose): no pop.
            rb->setLinearVelocity(btVector3(0, 0, 0));
            rb->setAngularVelocity(btVector3(0, 0, 0));
            btTransform pose = PoseOf(body->transform()) * o->com;
            rb->setWorldTransform(pose);
            rb->setInterpolationWorldTransform(pose);
            o->KeepPose(PoseOf(body->transform()), *body->transform());
            o->idle = false;
        }
    }
    o->wasKinematic = kinematic;
    o->isDynamic = !kinematic;
    rb->updateInertiaTensor();
    o->linearDamping = DampingOf(body->drag());
    o->angularDamping = DampingOf(body->angularDrag());
    rb->setDamping(o->linearDamping, o->angularDamping);
    rb->setSleepingThresholds(mSettings.sleepLinear, mSettings.sleepAngular);
    rb->setAngularFactor(body->freezeRotation() ? 0.0f : 1.0f);
    int bodyFlags = rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    if (!body->useGravity()) bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
    rb->setFlags(bodyFlags);
    rb->setGravity(body->useGravity() && !kinematic ? ToBt(mGravity) : btVector3(0, 0, 0));
    ApplyMaterial(rb, o->ColliderAt(0), mSettings, o->rolls);
    bool continuous = body->collisionDetectionMode() != CollisionDetectionMode::Discrete && !kinematic;
    // Sweeping is the expensive part: tuned, only a step longer than the body's thinnest half
    // extent is swept (anything shorter cannot skip through a wall the body would touch).
    rb->setCcdMotionThreshold(continuous ? (mSettings.ccdOnlyWhenFast ? o->thin : 1e-4f) : 0.0f);
    rb->setCcdSweptSphereRadius(continuous ? o->thin * 0.8f : 0.0f);
    rb->forceActivationState(ACTIVE_TAG);
    rb->activate(true);
    body->propsDirty = false;
    AddToWorld(*o);
    for (auto& j : mJoints) {
        if (j->a == o || j->b == o) j->dirty = j->dirty || !j->constraint;
    }
}

// Joints -----------------------------------------------------------------------------------

void PhysicsWorld::SyncJoints() {
    for (auto& jp : mJoints) {
        PhysJoint& j = *jp;
        Joint* joint = j.joint.Get();
        if (!joint) continue;
        Rigidbody* own = joint->body();
        Rigidbody* other = joint->connectedBody.Get();
        PhysObject* a = own && own->isActiveAndEnabled() ? own->physObject : nullptr;
        PhysObject* b = other && other->isActiveAndEnabled() ? other->physObject : nullptr;
        if (!a || (joint->connectedBody.Get() != nullptr && !b) || a == b) {
            if (j.constraint) mRigsDirty = true;
            DropJoint(j);
            j.a = j.b = nullptr;
            continue;
        }
        bool current = j.constraint && !j.dirty && j.a == a && j.b == b && !a->rebuilt && !(b && b->rebuilt);
        if (!current) {
            DropJoint(j);
            j.a = a;
            j.b = b;
            BuildJoint(j);
            mRigsDirty = true;
        }
        // A constraint between two bodies that do not move would only feed the solver zeros.
        j.constraint->setEnabled(a->dynamic() || (b && b->dynamic()));
    }
}

void PhysicsWorld::BuildJoint(PhysJoint& j) {
    Joint* joint = j.joint.Get();
    btRigidBody* ra = j.a->rigid();
    btRigidBody* rb = j.b ? j.b->rigid() : &btTypedConstraint::getFixedBody();
    btTransform worldA = ra->getWorldTransform();
    btTransform worldB = j.b ? rb->getWorldTransform() : btTransform::getIdentity();
    if (auto* cj = dynamic_cast<CharacterJoint*>(joint)) {
        j.constraint = MakeLimbConstraint(*cj, mSettings.limbRowsOnDemand, *ra, *rb, worldA, worldB);
        j.ball = dynamic_cast<LimbJoint*>(j.constraint.get());
        j.limb = true;
    } else {
        j.constraint = std::make_unique<btFixedConstraint>(*ra, *rb, btTransform::getIdentity(),
                                                           worldB.inverse() * worldA);
    }
    if (std::isfinite(joint->breakForce)) {
        j.constraint->setBreakingImpulseThreshold(joint->breakForce * Time::fixedDeltaTime);
    }
    mWorld->addConstraint(j.constraint.get(), true);
    j.dirty = false;
}

void PhysicsWorld::DropJoint(PhysJoint& j) {
    j.ball = nullptr;
    if (!j.constraint) return;
    if (mWorld) mWorld->removeConstraint(j.constraint.get());
    j.constraint.reset();
}

// Bodies linked by joints form a rig; with rig self-collision off its bodies never touch each
// other (a rag-doll's limbs pass through each other instead of jamming the solver).
void PhysicsWorld::ComputeRigs() {
    mRigsDirty = false;
    // Union-find over the joined objects, with path halving; the last union's side is the root.
    mRigNodes.clear();
    for (auto& j : mJoints) {
        if (!j->constraint || !j->b) continue;
        mRigNodes.push_back(j->a);
        mRigNodes.push_back(j->b);
    }
    std::sort(mRigNodes.begin(), mRigNodes.end());
    mRigNodes.erase(std::unique(mRigNodes.begin(), mRigNodes.end()), mRigNodes.end());
    mRigParents.resize(mRigNodes.size());
    std::iota(mRigParents.begin(), mRigParents.end(), size_t{0});
    auto index = [this](const PhysObject* x) {
        return static_cast<size_t>(std::lower_bound(mRigNodes.begin(), mRigNodes.end(), x) -
                                   mRigNodes.begin());
    };
    auto find = [this](size_t x) {
        while (mRigParents[x] != x)
            x = mRigParents[x] = mRigParents[mRigParents[x]];
        return x;
    };
    for (auto& j : mJoints) {
        if (!j->constraint || !j->b) continue;
        const size_t a = find(index(j->a));
        mRigParents[a] = find(index(j->b));
    }
    for (auto& o : mObjects) {
        int rig = -1;
        const size_t at = index(o.get());
        if (at < mRigNodes.size() && mRigNodes[at] == o.get())
            rig = static_cast<int>(mRigNodes[find(at)]->serial);
        if (rig == o->rig) continue;
        o->rig = rig;
        if (o->inWorld) {
            RemoveFromWorld(*o);
            AddToWorld(*o);
        }
    }
}
