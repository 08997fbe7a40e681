// Building the world from the components: colliders to shapes, bodies, joints and rigs.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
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
// With rows on demand both kinds are the engine's own limb joint, otherwise Bullet's hinge and
// 6-DoF joint.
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
    bool hinge = cj.twistLimit <= kHingeLimit && cj.swing2Limit <= kHingeLimit;
    btVector3 limit = hinge ? btVector3(0, swing1, 0)
                            : btVector3(cj.twistLimit * kDegToRad, swing1, cj.swing2Limit * kDegToRad);
    if (rowsOnDemand) return std::make_unique<LimbJoint>(ra, rb, inA, inB, -limit, limit);
    if (hinge) {
        // A hinge turns about its frame's z axis: a quarter turn about x brings the swing axis there.
        btTransform toHinge(btQuaternion(btVector3(1, 0, 0), -SIMD_HALF_PI));
        auto joint = std::make_unique<btHingeConstraint>(ra, rb, inA * toHinge, inB * toHinge);
        joint->setLimit(-swing1, swing1);
        return joint;
    }
    // Shoulders, hips, the spine and the neck: angle limits about all three axes. (A cone-twist
    // joint would be cheaper still, but its limits jitter and keep a resting rag-doll awake.)
    auto ball = std::make_unique<btGeneric6DofSpring2Constraint>(ra, rb, inA, inB, RO_XYZ);
    ball->setLinearLowerLimit(btVector3(0, 0, 0));
    ball->setLinearUpperLimit(btVector3(0, 0, 0));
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

// Only what changed since the last pass is looked at again: the queued colliders (in
// registration order, as a pass over all of them would meet them), then the queued bodies (in
// registration order), then the joints on what was rebuilt. The world ends as a rebuild of
// everything would leave it, and the simulation meets its objects in the same order.
void PhysicsWorld::Sync() {
    if (!mWorld) return;
    if (!mDirty) {
        SyncBodyProps();
        return;
    }
    mDirty = false;
    mPropsDirty = false;
    if (mFullPass) QueueEverything();
    ExpandTrees();
    AssignColliders();
    SyncBodies();
    SyncJoints();
    if (mRigsDirty) ComputeRigs();
    if (mOrderDirty) {
        mOrderDirty = false;
        OrderWrites();
        LinkParentBodies();
    } else {
        PlaceNewBodies();
    }
    mNewBodies.clear();
    mRelink.clear();
    ClearTouched();
    // A limb joint takes at most nine rows (three for the anchor, two per angle limit). The
    // pools grow to the next power of two: bodies added one at a time do not regrow them each.
    auto room = [](size_t n) { return static_cast<int>(std::bit_ceil(std::max<size_t>(n, 1))); };
    mSolver->Reserve(room(mWriteOrder.size()), room(mJoints.size()), room(9 * mJoints.size()));
    // So do the touching pairs, at two a body: a blast that wakes a pile of bodies at rest
    // (every one touching its neighbours at once) finds the room made.
    mEvents.Reserve(room(2 * mWriteOrder.size()));
    mWorld->ReserveIslands(room(mWriteOrder.size()), room(4 * mWriteOrder.size()), room(mJoints.size()));
}

void PhysicsWorld::MarkDirty(Collider* collider) {
    QueueCollider(collider);
    mDirty = true;
}

void PhysicsWorld::MarkPropsDirty(Rigidbody* body) {
    QueueBody(body);
    mPropsDirty = true;
}

void PhysicsWorld::HierarchyChanged(GameObject& object) {
    mQueuedTrees.push_back(&object);
    mDirty = true;
}

void PhysicsWorld::QueueCollider(Collider* c) {
    if (c->syncQueued) return;
    c->syncQueued = true;
    mQueuedColliders.push_back(c);
}

void PhysicsWorld::QueueBody(Rigidbody* b) {
    if (b->syncQueued) return;
    b->syncQueued = true;
    mQueuedBodies.push_back(b);
}

// After a reset (or when asked): every collider and body is looked at again and the solid
// colliders are listed under their bodies afresh.
void PhysicsWorld::QueueEverything() {
    mFullPass = false;
    mOrderDirty = true;
    mOwned.clear();
    for (const Ref<Collider>& c : mColliders) {
        if (!c) continue;
        c->ownerKey = nullptr;
        QueueCollider(c.Get());
    }
    for (const Ref<Rigidbody>& b : mBodies) {
        if (b) QueueBody(b.Get());
    }
}

// Every registered collider in the queued subtrees is queued; a body among them may now hang
// under another body. A subtree inside another queued one is walked once, with it.
void PhysicsWorld::ExpandTrees() {
    mTreeRoots.clear();
    for (const Ref<GameObject>& root : mQueuedTrees) {
        if (root) mTreeRoots.push_back(root.Get());
    }
    mQueuedTrees.clear();
    std::sort(mTreeRoots.begin(), mTreeRoots.end());
    mTreeRoots.erase(std::unique(mTreeRoots.begin(), mTreeRoots.end()), mTreeRoots.end());
    auto queued = [this](const GameObject* g) {
        return std::binary_search(mTreeRoots.begin(), mTreeRoots.end(), g);
    };
    for (GameObject* root : mTreeRoots) {
        bool inside = false;
        for (const GameObject* up = root->Parent(); up && !inside; up = up->Parent())
            inside = queued(up);
        if (!inside) QueueTree(root);
    }
}

void PhysicsWorld::QueueTree(GameObject* root) {
    mTreeWalk.assign(1, root);
    while (!mTreeWalk.empty()) {
        GameObject* g = mTreeWalk.back();
        mTreeWalk.pop_back();
        for (const auto& component : g->Components()) {
            if (auto* c = dynamic_cast<Collider*>(component.get())) {
                if (c->registered) QueueCollider(c);
            } else if (auto* b = dynamic_cast<Rigidbody*>(component.get()); b && b->physObject) {
                mRelink.push_back(b->physObject);
            }
        }
        for (const auto& child : g->Children())
            mTreeWalk.push_back(child.get());
    }
}

// The queued bodies still alive, in registration order (the ones since unregistered first).
void PhysicsWorld::SortQueuedBodies() {
    std::erase_if(mQueuedBodies, [](const Ref<Rigidbody>& b) { return !b; });
    std::sort(mQueuedBodies.begin(), mQueuedBodies.end(),
              [](const Ref<Rigidbody>& x, const Ref<Rigidbody>& y) { return x->syncOrder < y->syncOrder; });
}

// The queued bodies in registration order: one whose colliders changed is built again, one
// whose settings changed reads them again.
void PhysicsWorld::SyncBodies() {
    SortQueuedBodies();
    for (const Ref<Rigidbody>& ref : mQueuedBodies) {
        Rigidbody* b = ref.Get();
        b->syncQueued = false;
        if (b->syncOrder) SyncBody(b);
    }
    mQueuedBodies.clear();
}

void PhysicsWorld::SyncBody(Rigidbody* b) {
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
        if (o->kind == PhysObject::Kind::Body) deepest = std::max(deepest, o->depth);
    }
    for (int depth = 0; depth <= deepest; ++depth) {
        for (auto& o : mObjects) {
            if (o->kind == PhysObject::Kind::Body && o->depth == depth) mWriteOrder.push_back(o.get());
        }
    }
}

void PhysicsWorld::Touch(PhysObject& o) {
    if (!o.rebuilt && !o.propsApplied) mTouched.push_back(&o);
}

void PhysicsWorld::ClearTouched() {
    for (PhysObject* o : mTouched) {
        o->rebuilt = false;
        o->propsApplied = false;
    }
    mTouched.clear();
}

// Only bodies' own settings changed: the bodies stay made of the same colliders, in the same
// order. A body not yet in the simulation needs the full pass.
void PhysicsWorld::SyncBodyProps() {
    if (!mPropsDirty) return;
    mPropsDirty = false;
    for (const Ref<Rigidbody>& ref : mQueuedBodies) {
        Rigidbody* b = ref.Get();
        if (b && b->syncOrder && b->propsDirty && !b->physObject) {
            mDirty = true;
            Sync();
            return;
        }
    }
    SortQueuedBodies();
    for (const Ref<Rigidbody>& ref : mQueuedBodies) {
        Rigidbody* b = ref.Get();
        b->syncQueued = false;
        if (b->syncOrder && b->propsDirty) ApplyBodyProps(b);
    }
    mQueuedBodies.clear();
    SyncJoints();
    if (mRigsDirty) ComputeRigs();
    ClearTouched();
}

// Bodies made in this pass go last among the bodies of their depth (they are the newest), and
// they, the bodies right under them and the bodies that moved find their parent bodies again.
void PhysicsWorld::PlaceNewBodies() {
    for (PhysObject* o : mNewBodies) {
        auto at = std::upper_bound(mWriteOrder.begin(), mWriteOrder.end(), o->depth,
                                   [](int depth, const PhysObject* x) { return depth < x->depth; });
        mWriteOrder.insert(at, o);
    }
    for (PhysObject* o : mNewBodies) {
        LinkParentBody(*o);
        const Transform* t = o->transform.Get();
        if (!t) continue;
        for (const auto& child : t->gameObject()->Children()) {
            if (PhysObject* below = BodyObjectOn(*child)) LinkParentBody(*below);
        }
    }
    for (PhysObject* o : mRelink)
        LinkParentBody(*o);
}

// The simulated body on the object, if any.
PhysObject* PhysicsWorld::BodyObjectOn(const GameObject& g) {
    for (const auto& component : g.Components()) {
        if (auto* b = dynamic_cast<Rigidbody*>(component.get()); b && b->physObject) return b->physObject;
    }
    return nullptr;
}

void PhysicsWorld::LinkParentBody(PhysObject& o) {
    const Transform* t = o.transform.Get();
    const Transform* p = t ? t->parent() : nullptr;
    o.parentBody = p ? BodyObjectOn(*p->gameObject()) : nullptr;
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

// The queued colliders in registration order. Static colliders and triggers get objects of
// their own; solid colliders under a body are listed for it and the body is queued (with the one
// they leave). A collider that moved from one kind to another leaves its old object.
void PhysicsWorld::AssignColliders() {
    std::erase_if(mQueuedColliders, [](const Ref<Collider>& c) { return !c; });
    std::sort(mQueuedColliders.begin(), mQueuedColliders.end(),
              [](const Ref<Collider>& x, const Ref<Collider>& y) { return x->serial < y->serial; });
    for (const Ref<Collider>& ref : mQueuedColliders) {
        Collider* c = ref.Get();
        c->syncQueued = false;
        if (c->registered) AssignCollider(c);
    }
    mQueuedColliders.clear();
}

void PhysicsWorld::AssignCollider(Collider* c) {
    Rigidbody* owner = OwnerOf(c);
    bool solid = !c->isTrigger() && owner;
    if (c->ownerKey != (solid ? owner : nullptr)) {
        UnlistOwned(c);
        if (solid) ListOwned(c, owner);
    }
    if (solid) {
        QueueBody(owner);
        if (c->physObject && c->physObject->kind != PhysObject::Kind::Body) DestroyObject(c->physObject);
        return;
    }
    PhysObject::Kind kind = c->isTrigger() ? PhysObject::Kind::Trigger : PhysObject::Kind::Static;
    PhysObject* o = c->physObject;
    if (o && !c->shapeDirty && o->kind == kind && o->body.Get() == owner) return;
    if (o && o->kind == PhysObject::Kind::Body)
        c->physObject = nullptr;
    else if (o)
        DestroyObject(o);
    BuildSingle(c, owner);
}

// The solid colliders stay ordered by body, then registration.
void PhysicsWorld::ListOwned(Collider* c, Rigidbody* owner) {
    OwnedCollider entry{owner, c->serial, c};
    auto at = std::lower_bound(mOwned.begin(), mOwned.end(), entry,
                               [](const OwnedCollider& a, const OwnedCollider& b) {
                                   return a.owner != b.owner ? a.owner < b.owner : a.order < b.order;
                               });
    mOwned.insert(at, entry);
    c->ownerKey = owner;
}

// The collider leaves the list of the body it was part of, which is queued to be built again.
void PhysicsWorld::UnlistOwned(Collider* c) {
    if (!c->ownerKey) return;
    OwnedCollider key{const_cast<Rigidbody*>(c->ownerKey), c->serial, c};
    auto at = std::lower_bound(mOwned.begin(), mOwned.end(), key,
                               [](const OwnedCollider& a, const OwnedCollider& b) {
                                   return a.owner != b.owner ? a.owner < b.owner : a.order < b.order;
                               });
    c->ownerKey = nullptr;
    if (at == mOwned.end() || at->collider != c) return;
    QueueBody(at->owner);
    mOwned.erase(at);
}

void PhysicsWorld::BuildSingle(Collider* c, Rigidbody* owner) {
    std::unique_ptr<PhysObject> o = MakeObject();
    o->kind = c->isTrigger() ? PhysObject::Kind::Trigger : PhysObject::Kind::Static;
    o->body = owner;
    o->bodyKey = owner;
    o->hasBody = owner != nullptr;
    o->transform = c->transform();
    o->serial = c->serial;
    o->layer = c->gameObject()->layer;
    o->children.push_back(BodyShapes::ShapeOf(c, o->thin));
    o->colliders.push_back(c);
    o->object = std::make_unique<btCollisionObject>();
    btCollisionObject* obj = o->object.get();
    obj->setCollisionShape(o->children.front().get());
    obj->setWorldTransform(BodyShapes::ShapePose(c));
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

// A body from its colliders, in named steps: its record (new or emptied), the colliders' shapes,
// its centre of mass and inertia, the shapes handed over, and its pose; then its own settings.
void PhysicsWorld::BuildBody(Rigidbody* body, const std::vector<Collider*>& colliders) {
    bool isNew = !body->physObject;
    PhysObject& o = isNew ? NewBodyObject(body) : *body->physObject;
    if (!isNew) RemoveFromWorld(o);
    for (auto& old : o.colliders) {
        if (old && old->physObject == &o) old->physObject = nullptr;
    }
    const btTransform bodyPose = PoseOf(body->transform());
    float thin = mShapes.Make(colliders, bodyPose.inverse());
    btTransform principal = btTransform::getIdentity();
    btVector3 unitInertia(0.1f, 0.1f, 0.1f); // a 0.5 m ball, for a body without colliders
    std::unique_ptr<btCompoundShape> compound = mShapes.CentreOfMass(principal, unitInertia);
    // A thin limb spins almost freely about its long axis; solving joints and contacts on
    // such a body jitters and keeps the rig awake. A floor on each axis calms it.
    float floor = 0.25f * std::max({unitInertia.x(), unitInertia.y(), unitInertia.z()});
    unitInertia.setMax(btVector3(floor, floor, floor));
    o.com = principal;
    o.comInverse = principal.inverse();
    o.comTurns = !(principal.getBasis() == btMatrix3x3::getIdentity());
    o.unitInertia = unitInertia;
    o.thin = colliders.empty() ? 0.25f : thin;
    o.rolls = std::all_of(colliders.begin(), colliders.end(),
                          [](const Collider* c) { return !dynamic_cast<const BoxCollider*>(c); });
    o.layer = body->gameObject()->layer;
    int depth = DepthOf(body->transform());
    if (!isNew && depth != o.depth) mOrderDirty = true;
    o.depth = depth;
    TakeShapes(o, std::move(compound), colliders);
    PlaceBody(o, *body, bodyPose, isNew);
    Touch(o);
    o.rebuilt = true;
    mRigsDirty = true;
    ApplyBodyProps(body);
}

// The simulation's record of a body new to it, with its Bullet body (shapes come after).
PhysObject& PhysicsWorld::NewBodyObject(Rigidbody* body) {
    std::unique_ptr<PhysObject> made = MakeObject();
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
    PhysObject& o = *made;
    body->physObject = &o;
    mObjects.push_back(std::move(made));
    mNewBodies.push_back(&o);
    return o;
}

// The body takes the shapes made and its colliders learn their child indices.
void PhysicsWorld::TakeShapes(PhysObject& o, std::unique_ptr<btCompoundShape> compound,
                              const std::vector<Collider*>& colliders) {
    mShapes.HandTo(o, std::move(compound));
    o.colliders.assign(colliders.begin(), colliders.end());
    for (size_t i = 0; i < colliders.size(); ++i) {
        colliders[i]->physObject = &o;
        colliders[i]->childIndex = static_cast<int>(i);
        colliders[i]->shapeDirty = false;
    }
}

// The body at its transform's pose; a new one starts with the velocities set before it came.
void PhysicsWorld::PlaceBody(PhysObject& o, const Rigidbody& body, const btTransform& bodyPose, bool isNew) {
    btRigidBody* rb = o.rigid();
    rb->setWorldTransform(bodyPose * o.com);
    rb->setInterpolationWorldTransform(rb->getWorldTransform());
    if (isNew) {
        rb->setLinearVelocity(ToBt(body.pendingVelocity));
        rb->setAngularVelocity(ToBt(body.pendingAngularVelocity));
    }
    o.KeepPose(bodyPose, *body.transform());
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
    rb->setCcdMotionThreshold(continuous ? (mSettings.bulletPaths ? 1e-4f : o->thin) : 0.0f);
    rb->setCcdSweptSphereRadius(continuous ? o->thin * 0.8f : 0.0f);
    rb->forceActivationState(ACTIVE_TAG);
    rb->activate(true);
    body->propsDirty = false;
    Touch(*o);
    o->propsApplied = true;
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
        if (!joint || JointCurrent(j)) continue;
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
        j.constraint->setEnabled(a->isDynamic || (b && b->isDynamic));
    }
}

// A built joint whose bodies were neither rebuilt nor re-read, still joining the same bodies,
// needs nothing: whether it is enabled follows from its bodies' settings.
bool PhysicsWorld::JointCurrent(const PhysJoint& j) const {
    if (!j.constraint || j.dirty) return false;
    if (j.a->rebuilt || j.a->propsApplied) return false;
    if (j.b && (j.b->rebuilt || j.b->propsApplied)) return false;
    const Rigidbody* connected = j.joint->connectedBody.Get();
    return connected == (j.b ? j.b->body.Get() : nullptr);
}

void PhysicsWorld::BuildJoint(PhysJoint& j) {
    Joint* joint = j.joint.Get();
    btRigidBody* ra = j.a->rigid();
    btRigidBody* rb = j.b ? j.b->rigid() : &btTypedConstraint::getFixedBody();
    btTransform worldA = ra->getWorldTransform();
    btTransform worldB = j.b ? rb->getWorldTransform() : btTransform::getIdentity();
    if (auto* cj = dynamic_cast<CharacterJoint*>(joint)) {
        j.constraint = MakeLimbConstraint(*cj, mSettings.limbRowsOnDemand, *ra, *rb, worldA, worldB);
        j.limbJoint = dynamic_cast<LimbJoint*>(j.constraint.get());
        j.limb = true;
        if (mSettings.limbJointIterations > 0)
            j.constraint->setOverrideNumSolverIterations(mSettings.limbJointIterations);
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
    j.limbJoint = nullptr;
    if (!j.constraint) return;
    if (mWorld) mWorld->removeConstraint(j.constraint.get());
    j.constraint.reset();
}

// Bodies linked by joints form a rig; with rig self-collision off its bodies never touch each
// other (a rag-doll's limbs pass through each other instead of jamming the solver).
void PhysicsWorld::ComputeRigs() {
    mRigsDirty = false;
    // Union-find over the joined objects, with path halving; the last union's side is the root.
    // Each joined object carries its node's index while the rigs are worked out.
    mRigNodes.clear();
    auto node = [this](PhysObject* x) {
        if (x->rigNode < 0) {
            x->rigNode = static_cast<int>(mRigNodes.size());
            mRigNodes.push_back(x);
        }
        return static_cast<size_t>(x->rigNode);
    };
    for (auto& j : mJoints) {
        if (!j->constraint || !j->b) continue;
        node(j->a);
        node(j->b);
    }
    mRigParents.resize(mRigNodes.size());
    std::iota(mRigParents.begin(), mRigParents.end(), size_t{0});
    auto find = [this](size_t x) {
        while (mRigParents[x] != x)
            x = mRigParents[x] = mRigParents[mRigParents[x]];
        return x;
    };
    for (auto& j : mJoints) {
        if (!j->constraint || !j->b) continue;
        const size_t a = find(node(j->a));
        mRigParents[a] = find(node(j->b));
    }
    for (auto& o : mObjects) {
        int rig =
            o->rigNode < 0 ? -1 : static_cast<int>(mRigNodes[find(static_cast<size_t>(o->rigNode))]->serial);
        if (rig == o->rig) continue;
        o->rig = rig;
        if (o->inWorld) {
            RemoveFromWorld(*o);
            AddToWorld(*o);
        }
    }
    for (PhysObject* o : mRigNodes)
        o->rigNode = -1;
}

// Digest -------------------------------------------------------------------------------------

namespace {

void Put(std::string& out, float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    out += std::to_string(bits);
    out += ' ';
}

void Put(std::string& out, const btTransform& t) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            Put(out, t.getBasis()[r][c]);
        Put(out, t.getOrigin()[r]);
    }
}

void PutShape(std::string& out, const btCollisionShape* shape) {
    out += std::to_string(shape->getShapeType()) + ' ';
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    for (int i = 0; i < 3; ++i) {
        Put(out, lo[i]);
        Put(out, hi[i]);
    }
    Put(out, shape->getMargin());
}

uint64_t SerialOf(const PhysObject* o) {
    return o ? o->serial : 0;
}

} // namespace

std::string PhysicsWorld::Digest() const {
    std::string out;
    if (!mWorld) return out;
    const btCollisionObjectArray& objects = mWorld->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* obj = objects[i];
        const auto* o = static_cast<const PhysObject*>(obj->getUserPointer());
        out += "object " + std::to_string(static_cast<int>(o->kind)) + ' ' + std::to_string(o->serial) +
               " rig " + std::to_string(o->rig) + " parent " + std::to_string(SerialOf(o->parentBody)) +
               " depth " + std::to_string(o->depth) + " layer " + std::to_string(o->layer) + " flags " +
               std::to_string(obj->getCollisionFlags()) + " group " +
               std::to_string(obj->getBroadphaseHandle()->m_collisionFilterGroup) + '/' +
               std::to_string(obj->getBroadphaseHandle()->m_collisionFilterMask) + " colliders";
        for (const Ref<Collider>& c : o->colliders)
            out += ' ' + std::to_string(c ? c->serial : 0);
        out += "\n  pose ";
        Put(out, obj->getWorldTransform());
        Put(out, obj->getFriction());
        Put(out, obj->getRestitution());
        Put(out, obj->getRollingFriction());
        if (const btRigidBody* rb = btRigidBody::upcast(obj)) {
            out += "\n  body ";
            Put(out, rb->getInvMass());
            for (int k = 0; k < 3; ++k)
                Put(out, rb->getInvInertiaDiagLocal()[k]);
            Put(out, rb->getLinearDamping());
            Put(out, rb->getAngularDamping());
            Put(out, rb->getCcdMotionThreshold());
            Put(out, rb->getCcdSweptSphereRadius());
            out += std::to_string(rb->getFlags());
        }
        out += "\n  shapes ";
        const btCollisionShape* shape = obj->getCollisionShape();
        if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int k = 0; k < compound->getNumChildShapes(); ++k) {
                Put(out, compound->getChildTransform(k));
                PutShape(out, compound->getChildShape(k));
            }
        } else {
            PutShape(out, shape);
        }
        out += '\n';
    }
    out += "write order";
    for (const PhysObject* o : mWriteOrder)
        out += ' ' + std::to_string(o->serial);
    out += '\n';
    for (int i = 0; i < mWorld->getNumConstraints(); ++i) {
        const btTypedConstraint* c = mWorld->getConstraint(i);
        const auto* a = static_cast<const PhysObject*>(c->getRigidBodyA().getUserPointer());
        const auto* b = static_cast<const PhysObject*>(c->getRigidBodyB().getUserPointer());
        out += "joint " + std::to_string(c->getConstraintType()) + ' ' + std::to_string(SerialOf(a)) + ' ' +
               std::to_string(SerialOf(b)) + (c->isEnabled() ? " on" : " off") + '\n';
    }
    return out;
}
