// The fixed step: poses in, simulate, poses out, then contacts and triggers.
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/Columns.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace {

constexpr float kContactSlop = 0.01f; // a manifold point closer than this is a touch

PhysObject* ObjectOf(const btCollisionObject* o) {
    return static_cast<PhysObject*>(o->getUserPointer());
}

btTransform ShapePose(const Collider* c) {
    return btTransform(ToBt(c->transform()->rotation()), ToBt(c->worldCenter()));
}

btVector3 VelocityBefore(const PhysObject* o) {
    Rigidbody* b = o->body.Get();
    PhysObject* own = b ? PhysicsAccess::Of(*b) : nullptr;
    return own ? own->preStepVelocity : btVector3(0, 0, 0);
}

bool Live(const Ref<Collider>& c, uint64_t serial) {
    return c && PhysicsAccess::Serial(*c) == serial && c->isActiveAndEnabled();
}

btTransform PoseFrom(const WorldPose& p) {
    return btTransform(ToBt(p.rotation), ToBt(p.position));
}

} // namespace

// A pair needs a body on at least one side and is never two parts of one body. Solid pairs
// need a dynamic side (kinematic and static colliders pass through each other); triggers see
// kinematic bodies too.
bool PhysicsWorld::PairAllowed(const PhysObject& a, const PhysObject& b) const {
    if (&a == &b) return false;
    if (!a.hasBody && !b.hasBody) return false;
    if (a.hasBody && b.hasBody && a.bodyKey == b.bodyKey) return false;
    bool trigger = a.kind == PhysObject::Kind::Trigger || b.kind == PhysObject::Kind::Trigger;
    if (!trigger && !a.isDynamic && !b.isDynamic) return false;
    return RigAllowed(a, b);
}

bool PhysicsWorld::RigAllowed(const PhysObject& a, const PhysObject& b) const {
    return mSettings.rigSelfCollision || a.rig < 0 || a.rig != b.rig;
}

void PhysicsWorld::FixedStep(float dt) {
    if (!mWorld) return;
    Sync();
    PushPoses();
    for (auto& o : mObjects) {
        btRigidBody* rb = o->rigid();
        if (!rb) continue;
        o->preStepVelocity = rb->getLinearVelocity();
        o->awakeBeforeStep = rb->isActive();
    }
    for (auto& j : mJoints) {
        Joint* joint = j->joint.Get();
        if (j->limbJoint) j->limbJoint->SetStepTime(dt);
        if (j->constraint && joint && std::isfinite(joint->breakForce)) {
            j->constraint->setBreakingImpulseThreshold(joint->breakForce * dt);
        }
    }
    Settle();
    DampJoints(dt);
    gDeactivationTime = mSettings.sleepTime;
    mTriggerTouches.clear();
    mWorld->stepSimulation(dt, 0, dt);
    PullPoses();
    BreakJoints();
    mCurrent.Clear();
    CollectPairs(mCurrent);
    SortAndMerge(mCurrent);
    std::swap(mPairs, mCurrent);
    DeliverEvents(mCurrent);
}

// Per-step damping and sleep thresholds of the awake bodies, from the contacts of the last
// step (see PhysicsSettings: settling, contact spin loss, sleeping only at rest).
void PhysicsWorld::Settle() {
    bool damp = mSettings.settleDamping > 0 || mSettings.contactAngularDamping > 0;
    if (!damp && !mSettings.sleepOnlyAtRest) return;
    float slowLinear = mSettings.sleepLinear * mSettings.settleSpeed;
    float slowAngular = mSettings.sleepAngular * mSettings.settleSpeed;
    float keepSlow = std::exp(-mSettings.settleDamping);
    float keepSpin = std::exp(-mSettings.contactAngularDamping);
    for (PhysObject* o : mWriteOrder) {
        btRigidBody* rb = o->rigid();
        if (!o->isDynamic || !rb->isActive()) continue;
        if (damp) {
            bool slowSpin = rb->getAngularVelocity().length2() < slowAngular * slowAngular;
            bool slow =
                o->touching && slowSpin && rb->getLinearVelocity().length2() < slowLinear * slowLinear;
            bool tumbling = o->touching && !o->rolls && !slowSpin;
            float keepLinear = (1.0f - o->linearDamping) * (slow ? keepSlow : 1.0f);
            float keepAngular =
                (1.0f - o->angularDamping) * (slow ? keepSlow : 1.0f) * (tumbling ? keepSpin : 1.0f);
            rb->setDamping(1.0f - keepLinear, 1.0f - keepAngular);
        }
        if (mSettings.sleepOnlyAtRest) {
            bool counts = o->touching || o->rig >= 0;
            rb->setSleepingThresholds(counts ? mSettings.sleepLinear : 0.0f,
                                      counts ? mSettings.sleepAngular : 0.0f);
            // A rig's joints keep its limbs jittering, which would read as gathering speed.
            if (o->rig < 0) CheckGatheringSpeed(*o);
        }
    }
}

namespace {

// The joint's pivot in world space, where its two bodies meet.
btVector3 PivotOf(btTypedConstraint& c) {
    const btTransform& a = c.getRigidBodyA().getCenterOfMassTransform();
    if (c.getConstraintType() == LimbJoint::kType) return a * static_cast<LimbJoint&>(c).anchorInA();
    if (c.getConstraintType() == HINGE_CONSTRAINT_TYPE)
        return a * static_cast<btHingeConstraint&>(c).getAFrame().getOrigin();
    return a * static_cast<btGeneric6DofSpring2Constraint&>(c).getFrameOffsetA().getOrigin();
}

// One side of a damped joint: a body free to move, the arm from its centre to the pivot.
struct DampedSide {
    btRigidBody& body;
    Lanes arm;
    Columns inertia; // its inverse inertia

    DampedSide(btRigidBody& b, const btVector3& pivot)
        : body(b), arm(In(pivot - b.getCenterOfMassPosition())), inertia(b.getInvInertiaTensorWorld()) {}
    // Adds the side's inverse mass at the pivot, m - [r]x W [r]x, whose column j is
    // W (r x e_j) x r: how the pivot answers a unit impulse there.
    void AddPointMass(Columns& k) const {
        const Lanes& r = arm;
        Lanes ex{0, r[2], -r[1], 0}, ey{-r[2], 0, r[0], 0}, ez{r[1], -r[0], 0, 0};
        float m = body.getInvMass();
        k.c[0] += Cross(inertia * ex, r) + Lanes{m, 0, 0, 0};
        k.c[1] += Cross(inertia * ey, r) + Lanes{0, m, 0, 0};
        k.c[2] += Cross(inertia * ez, r) + Lanes{0, 0, m, 0};
    }
    // A linear impulse at the pivot and an angular one, each body's inertia applied once.
    void Push(Lanes linear, Lanes angular) const {
        Lanes moved = linear * In(body.getLinearFactor());
        body.setLinearVelocity(body.getLinearVelocity() + Out(moved * body.getInvMass()));
        Lanes turn = inertia * (Cross(arm, moved) + angular) * In(body.getAngularFactor());
        body.setAngularVelocity(body.getAngularVelocity() + Out(turn));
    }
};

} // namespace

// Bodies welded to a kinematic or static body (or to the world) this step.
void PhysicsWorld::MarkAnchoredBodies() {
    for (PhysObject* o : mWriteOrder)
        o->anchored = false;
    for (auto& j : mJoints) {
        if (j->limb || !j->constraint || !j->constraint->isEnabled()) continue;
        bool fixedA = j->a && !j->a->isDynamic;
        bool fixedB = !j->b || !j->b->isDynamic;
        if (fixedA && j->b) j->b->anchored = true;
        if (fixedB && j->a) j->a->anchored = true;
    }
}

// Each limb joint takes a share of its two bodies' spin against each other out, by opposite
// impulses at its pivot, found so that the pivot's two sides keep moving together (a leg swinging
// from the hip slows as a whole, not just its spin about its own middle): an angular impulse
// along the spin and the linear one at the pivot that keeps it together. Impulses between the
// two only: the pair's momentum is kept, and as the spin only drops, no energy is added.
void PhysicsWorld::DampJoints(float dt) {
    if (mSettings.jointDamping <= 0) return;
    const float share = 1.0f - std::exp(-mSettings.jointDamping * dt);
    MarkAnchoredBodies();
    for (auto& j : mJoints) {
        if (!j->limb || !j->constraint || !j->constraint->isEnabled()) continue;
        btTypedConstraint& c = *j->constraint;
        btRigidBody& a = c.getRigidBodyA();
        btRigidBody& b = c.getRigidBodyB();
        // A body welded in place moves as its holder does: the weld takes its share.
        bool movesA = !a.isStaticOrKinematicObject() && a.isActive() && !(j->a && j->a->anchored);
        bool movesB = !b.isStaticOrKinematicObject() && b.isActive() && !(j->b && j->b->anchored);
        if (!movesA && !movesB) continue;
        btVector3 spin = a.getAngularVelocity() - b.getAngularVelocity();
        float rate2 = spin.length2();
        if (rate2 < 1e-6f) continue;
        float rate = btSqrt(rate2);
        btVector3 pivot = PivotOf(c);
        Lanes n = In(spin) / rate;
        // The pivot's two sides as one point: its inverse mass, and how a unit angular impulse
        // +n on b and -n on a moves them apart and turns them.
        Columns k;
        Lanes apart = {}, turns = {};
        std::optional<DampedSide> sa, sb;
        if (movesA) sa.emplace(a, pivot);
        if (movesB) sb.emplace(b, pivot);
        for (const DampedSide* side : {sa ? &*sa : nullptr, sb ? &*sb : nullptr}) {
            if (!side) continue;
            side->AddPointMass(k);
            Lanes turn = side->inertia * n;
            turns += turn;
            apart += Cross(turn, side->arm);
        }
        // The linear impulse per unit angular one that holds the pivot, and the spin the pair
        // then gives up per unit.
        Lanes hold;
        if (!k.Solve(-apart, hold)) continue;
        float give = Dot(n, turns) + Dot(apart, hold);
        if (give < 1e-12f) continue;
        float amount = share * rate / give;
        if (sa) sa->Push(-hold * amount, -n * amount);
        if (sb) sb->Push(hold * amount, n * amount);
    }
}

// A body whose speed grew by a quarter of the sleep threshold since its time towards sleep
// began is getting going (tipping over from rest), not resting: its time starts again.
void PhysicsWorld::CheckGatheringSpeed(PhysObject& o) {
    btRigidBody* rb = o.rigid();
    float speed = rb->getLinearVelocity().length();
    float spin = rb->getAngularVelocity().length();
    bool gathering = speed > o.restSpeed + 0.25f * mSettings.sleepLinear ||
                     spin > o.restSpin + 0.25f * mSettings.sleepAngular;
    if (rb->getDeactivationTime() <= 0 || gathering) {
        if (gathering) rb->activate(true);
        o.restSpeed = speed;
        o.restSpin = spin;
        return;
    }
    o.restSpeed = std::min(o.restSpeed, speed);
    o.restSpin = std::min(o.restSpin, spin);
}

// Kinematic bodies, triggers riding on bodies, and anything game code moved, take the pose of
// their transforms. A body notices a move by comparing its transform with the pose it last
// synced (exact: the same inputs give the same bits), so it needs nobody's change flag; a
// static collider looks only when its transform's hasChanged is set. A layer change re-files
// the object under its new layer.
void PhysicsWorld::PushPoses() {
    MarkHeldBodies();
    for (auto& op : mObjects) {
        PhysObject& o = *op;
        Transform* t = o.transform.Get();
        if (!t) continue;
        if (IdleKinematic(o)) continue;
        if (t->gameObject()->layer != o.layer) {
            RemoveFromWorld(o);
            o.layer = t->gameObject()->layer;
            AddToWorld(o);
        }
        btCollisionObject* obj = o.object.get();
        if (o.kind == PhysObject::Kind::Trigger && o.body) {
            obj->setWorldTransform(ShapePose(o.ColliderAt(0)));
            mWorld->updateSingleAabb(obj);
            continue;
        }
        if (o.kind != PhysObject::Kind::Body && !t->hasChanged()) continue;
        if (o.Unmoved(*t)) continue;
        btTransform pose = o.kind == PhysObject::Kind::Body ? PoseFrom(CurrentPose(o, *t)) : PoseOf(t);
        bool same = pose == o.LastPose();
        o.KeepPose(pose, *t);
        if (same) continue;
        if (o.kind != PhysObject::Kind::Body) {
            if (Collider* c = o.ColliderAt(0)) obj->setWorldTransform(ShapePose(c));
            mWorld->updateSingleAabb(obj);
            continue;
        }
        btRigidBody* rb = o.rigid();
        btTransform bodyPose = pose * o.com;
        rb->setWorldTransform(bodyPose);
        // A kinematic body keeps its last pose as the interpolation start, from which Bullet
        // derives the velocity it pushes with; a teleported dynamic body arrives at rest there.
        // A kinematic body waking from idle starts there too, or it would push as if it had
        // travelled from wherever it fell asleep.
        if (o.isDynamic || o.woke) rb->setInterpolationWorldTransform(bodyPose);
        o.woke = false;
        rb->activate(true);
        mWorld->updateSingleAabb(rb);
    }
}

// A kinematic body with no collider that no working joint holds (an animated rag-doll bone
// before the rig goes limp) touches nothing and pulls on nothing: it leaves the simulation
// and its pose is not pushed. It wakes with a fresh pose once it gets a collider (a rebuild),
// turns dynamic (ApplyBodyProps) or a joint on it starts working.
void PhysicsWorld::MarkHeldBodies() {
    for (auto& op : mObjects)
        op->held = false;
    for (auto& j : mJoints) {
        if (!j->constraint || !j->constraint->isEnabled()) continue;
        if (j->a) j->a->held = true;
        if (j->b) j->b->held = true;
    }
}

bool PhysicsWorld::IdleKinematic(PhysObject& o) {
    if (o.kind != PhysObject::Kind::Body || !o.colliders.empty() || o.held || o.isDynamic) {
        o.woke = o.idle;
        o.idle = false;
        AddToWorld(o);
        return false;
    }
    btRigidBody* rb = o.rigid();
    if (!o.idle) {
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
        o.lastPose = btTransform::getIdentity(); // pushed afresh when it wakes
        o.lastPoseWritten = false;
        o.poseKnown = false;
        o.idle = true;
    }
    // Out of the broadphase too: fewer proxies for every sweep and ray of the step.
    RemoveFromWorld(o);
    return true;
}

// Dynamic bodies write their poses back, parents before children so a child's write is last.
void PhysicsWorld::PullPoses() {
    for (PhysObject* o : mWriteOrder) {
        if (!o->isDynamic) continue;
        btRigidBody* rb = o->rigid();
        if (!rb->isActive() && !o->awakeBeforeStep) continue;
        Transform* t = o->transform.Get();
        if (!t) continue;
        const btTransform& at = rb->getWorldTransform();
        if (o->comTurns) {
            btTransform pose = at * o->comInverse;
            WritePose(*o, *t, FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        } else {
            // A centre of mass only offset from the origin leaves the rotation as it is.
            WritePose(*o, *t, FromBt(at(o->comInverse.getOrigin())), FromBt(at.getRotation()));
        }
        // The pose as written is final: only bodies deeper down are written after this one.
        o->KeepWrittenPose();
    }
}

// The pose of the transform's parent: the parent body's (read again only when it moved), else
// from the parent's getters. False for a root.
bool PhysicsWorld::ParentPose(const PhysObject& o, const Transform& t, WorldPose& out) {
    const Transform* p = t.parent();
    if (!p) return false;
    PhysObject* pb = o.parentBody;
    if (pb && pb->transform.Get() == p) {
        out = CurrentPose(*pb, *p);
        return true;
    }
    p->World(out.position, out.rotation, out.scale);
    return true;
}

// The body's transform's world pose, read only when the transform (or an ancestor) changed
// since the last read.
const WorldPose& PhysicsWorld::CurrentPose(PhysObject& o, const Transform& t) {
    if (!o.PoseCurrent(t)) ReadPose(o, t);
    return o.pose;
}

// The transform's world pose by the same operations as its getters (so the same bits), each
// level of a rag-doll reading its parent's once instead of walking up the hierarchy.
void PhysicsWorld::ReadPose(PhysObject& o, const Transform& t) {
    WorldPose parent;
    KeepWorldPose(o, t, ParentPose(o, t, parent) ? &parent : nullptr);
}

// The transform's world pose from its parent's (null for a root).
void PhysicsWorld::KeepWorldPose(PhysObject& o, const Transform& t, const WorldPose* parent) {
    if (parent) {
        o.pose.position =
            parent->position + parent->rotation * Vector3::Scale(parent->scale, t.localPosition());
        o.pose.rotation = (parent->rotation * t.localRotation()).normalized();
        o.pose.scale = Vector3::Scale(parent->scale, t.localScale());
    } else {
        o.pose = {t.localPosition(), t.localRotation(), t.localScale()};
    }
    o.poseCount = t.changeCount();
    o.poseRead = true;
}

// Sets the transform's world pose as SetPositionAndRotation does, from the parent's pose read
// once, and reads the result back for the children written after it.
void PhysicsWorld::WritePose(PhysObject& o, Transform& t, const Vector3& position,
                             const Quaternion& rotation) {
    WorldPose parent;
    if (!ParentPose(o, t, parent)) {
        t.SetLocalPositionAndRotation(position, rotation);
        KeepWorldPose(o, t, nullptr);
        return;
    }
    Vector3 local = Quaternion::Inverse(parent.rotation) * (position - parent.position);
    auto safe = [](float v) { return std::fabs(v) < 1e-9f ? 1.0f : v; };
    const Vector3& s = parent.scale;
    t.SetLocalPositionAndRotation({local.x / safe(s.x), local.y / safe(s.y), local.z / safe(s.z)},
                                  Quaternion::Inverse(parent.rotation) * rotation);
    // Writing this transform leaves its parent's pose as it was.
    KeepWorldPose(o, t, &parent);
}

void PhysicsWorld::BreakJoints() {
    for (auto& j : mJoints) {
        if (!j->constraint || j->constraint->isEnabled()) continue;
        if (!(j->a && j->a->isDynamic) && !(j->b && j->b->isDynamic)) continue; // parked, not broken
        DropJoint(*j);
        mRigsDirty = true;
        mDirty = true;
        if (Joint* joint = j->joint.Get()) Object::Destroy(joint);
    }
}

namespace {

// Bullet keeps at most four points in a manifold: room for them from the start.
constexpr size_t kContactsReserved = 4;
constexpr size_t kFirstEntries = 64;

// Grows a list of spares to at least n entries that already have room for their contacts.
template <class Entry> void GrowSpares(std::vector<Entry>& entries, size_t n) {
    size_t from = entries.size();
    if (from >= n) return;
    entries.resize(n);
    for (size_t i = from; i < n; ++i) {
        entries[i].state.forA.mContacts.reserve(kContactsReserved);
        entries[i].state.forB.mContacts.reserve(kContactsReserved);
    }
}

// The next free entry of a list of spares, which grows in doubling batches.
template <class Entry> Entry& NextSpare(std::vector<Entry>& entries, size_t& count) {
    if (count == entries.size()) GrowSpares(entries, std::max(kFirstEntries, entries.size() * 2));
    return entries[count++];
}

} // namespace

void PhysicsWorld::ReservePairs(size_t pairs) {
    GrowSpares(mPairs.entries, pairs);
    GrowSpares(mCurrent.entries, pairs);
    // A callback that adds bodies syncs the world while the events are being delivered from
    // this list: it grows at the next sync instead.
    if (mDelivering == 0) GrowSpares(mEvents, pairs);
    mPairs.byKey.reserve(pairs);
    mCurrent.byKey.reserve(pairs);
}

PhysicsWorld::PairEntry& PhysicsWorld::PairList::Append() {
    PairEntry& e = NextSpare(entries, count);
    e.state.a = nullptr;
    e.state.b = nullptr;
    e.state.trigger = false;
    for (Collision* c : {&e.state.forA, &e.state.forB}) {
        c->mCollider = nullptr;
        c->mRigidbody = nullptr;
        c->mRelativeVelocity = {};
        c->mContacts.clear();
    }
    return e;
}

// Touching collider pairs from Bullet's manifolds. A manifold between sleeping bodies keeps
// its points, so resting contacts stay reported while asleep.
void PhysicsWorld::CollectPairs(PairList& out) {
    for (auto& o : mObjects)
        o->touching = false;
    int count = mDispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = mDispatcher->getManifoldByIndexInternal(i);
        PhysObject* o0 = ObjectOf(m->getBody0());
        PhysObject* o1 = ObjectOf(m->getBody1());
        if (!o0 || !o1) continue;
        bool trigger = o0->kind == PhysObject::Kind::Trigger || o1->kind == PhysObject::Kind::Trigger;
        // A pair's points are in one manifold; the same pair in another one is merged after.
        const size_t first = out.count;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (pt.getDistance() > kContactSlop) continue;
            Collider* c0 = o0->ColliderAt(pt.m_index0);
            Collider* c1 = o1->ColliderAt(pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            bool swap = false;
            PairEntry* found = &PairFor(out, first, o0, o1, c0, c1, trigger, swap);
            if (trigger) continue;
            o0->touching = o1->touching = true;
            // Bullet's normal points from body 1 towards body 0.
            Vector3 n = FromBt(pt.m_normalWorldOnB);
            Vector3 at = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            found->state.forA.mContacts.push_back({at, swap ? -n : n, pt.getDistance()});
            found->state.forB.mContacts.push_back({at, swap ? n : -n, pt.getDistance()});
        }
    }
    for (const TriggerTouch& t : mTriggerTouches) {
        Collider* c0 = t.a->ColliderAt(t.childA);
        Collider* c1 = t.b->ColliderAt(t.childB);
        if (!c0 || !c1 || c0 == c1) continue;
        bool swap = false;
        PairFor(out, out.count, t.a, t.b, c0, c1, true, swap);
    }
}

// The entry of the pair of colliders among those from `first` on, made when new; `swapped`
// tells whether c0 is the pair's second (the younger) collider.
PhysicsWorld::PairEntry& PhysicsWorld::PairFor(PairList& out, size_t first, PhysObject* o0, PhysObject* o1,
                                               Collider* c0, Collider* c1, bool trigger, bool& swapped) {
    bool swap = c0->serial > c1->serial;
    swapped = swap;
    Collider* a = swap ? c1 : c0;
    Collider* b = swap ? c0 : c1;
    const PairKey key{a->serial, b->serial};
    for (size_t k = first; k < out.count; ++k) {
        if (out.entries[k].key == key) return out.entries[k];
    }
    PairEntry& e = out.Append();
    e.key = key;
    PairState& s = e.state;
    s.a = a;
    s.b = b;
    s.trigger = trigger;
    btVector3 va = VelocityBefore(swap ? o1 : o0);
    btVector3 vb = VelocityBefore(swap ? o0 : o1);
    s.forA.mCollider = b;
    s.forA.mRigidbody = (swap ? o0 : o1)->body;
    s.forA.mRelativeVelocity = FromBt(va - vb);
    s.forB.mCollider = a;
    s.forB.mRigidbody = (swap ? o1 : o0)->body;
    s.forB.mRelativeVelocity = FromBt(vb - va);
    return e;
}

// Orders the pairs by key (collider age) and folds a pair met in several manifolds into its
// first entry, in manifold order, as one map entry would have gathered them.
void PhysicsWorld::SortAndMerge(PairList& list) {
    std::vector<PairRef>& refs = list.byKey;
    refs.clear();
    refs.reserve(list.entries.size()); // grows only with the entries

    for (size_t i = 0; i < list.count; ++i)
        refs.push_back({list.entries[i].key, static_cast<uint32_t>(i), false});
    // Ties keep manifold order; a total order needs no stable sort and its scratch buffer.
    std::sort(refs.begin(), refs.end(), [](const PairRef& a, const PairRef& b) {
        return a.key != b.key ? a.key < b.key : a.index < b.index;
    });
    size_t kept = 0;
    for (size_t i = 0; i < refs.size(); ++i) {
        if (kept > 0 && refs[kept - 1].key == refs[i].key) {
            PairState& into = list.entries[refs[kept - 1].index].state;
            const PairState& from = list.entries[refs[i].index].state;
            into.forA.mContacts.insert(into.forA.mContacts.end(), from.forA.mContacts.begin(),
                                       from.forA.mContacts.end());
            into.forB.mContacts.insert(into.forB.mContacts.end(), from.forB.mContacts.begin(),
                                       from.forB.mContacts.end());
            continue;
        }
        refs[kept++] = refs[i];
    }
    refs.resize(kept);
}

// Marks the pairs each list shares with the other, in one walk along both key orders.
void PhysicsWorld::MatchPairs(PairList& a, PairList& b) {
    size_t i = 0, j = 0;
    while (i < a.byKey.size() && j < b.byKey.size()) {
        PairRef& x = a.byKey[i];
        PairRef& y = b.byKey[j];
        bool same = x.key == y.key;
        if (same || x.key < y.key) {
            x.matched = same;
            ++i;
        }
        if (same || y.key < x.key) {
            y.matched = same;
            ++j;
        }
    }
    for (; i < a.byKey.size(); ++i)
        a.byKey[i].matched = false;
    for (; j < b.byKey.size(); ++j)
        b.byKey[j].matched = false;
}

// Enters and trigger stays from this step's pairs, exits from the last step's, each in key
// order, copied into reused entries. MatchPairs has marked the pairs both steps hold.
void PhysicsWorld::ListEvents(const PairList& previous, std::vector<PairEvent>& events, size_t& count) const {
    auto add = [&](const PairEntry& p, EntryPoint entry, bool withContacts) {
        PairEvent& e = NextSpare(events, count);
        e.key = p.key;
        e.entry = entry;
        e.state.a = p.state.a;
        e.state.b = p.state.b;
        e.state.trigger = p.state.trigger;
        for (int side = 0; side < 2; ++side) {
            const Collision& from = side == 0 ? p.state.forA : p.state.forB;
            Collision& to = side == 0 ? e.state.forA : e.state.forB;
            to.mCollider = from.mCollider;
            to.mRigidbody = from.mRigidbody;
            to.mRelativeVelocity = from.mRelativeVelocity;
            to.mContacts.clear();
            if (withContacts)
                to.mContacts.insert(to.mContacts.end(), from.mContacts.begin(), from.mContacts.end());
        }
    };
    for (const PairRef& r : mPairs.byKey) {
        const PairEntry& p = mPairs.At(r);
        if (!r.matched) add(p, p.state.trigger ? kEntryTriggerEnter : kEntryCollisionEnter, true);
    }
    for (const PairRef& r : mPairs.byKey) {
        const PairEntry& p = mPairs.At(r);
        if (p.state.trigger && r.matched) add(p, kEntryTriggerStay, true);
    }
    for (const PairRef& r : previous.byKey) {
        const PairEntry& p = previous.At(r);
        if (!r.matched) add(p, p.state.trigger ? kEntryTriggerExit : kEntryCollisionExit, false);
    }
}

// Events are listed first and delivered after, each checked again before its call, so a
// callback may destroy or disable anything. Order: enters, stays, exits, each by collider age.
// `previous` holds the last step's pairs (mPairs already holds this step's).
void PhysicsWorld::DeliverEvents(PairList& previous) {
    // A callback that steps the world again lists into its own buffer.
    std::vector<PairEvent> nested;
    std::vector<PairEvent>& events = mDelivering == 0 ? mEvents : nested;
    size_t count = 0;
    MatchPairs(mPairs, previous);
    ListEvents(previous, events, count);
    ++mDelivering;
    for (size_t i = 0; i < count; ++i) {
        const PairEvent& e = events[i];
        if (!Live(e.state.a, e.key.first) || !Live(e.state.b, e.key.second)) continue;
        if (e.state.trigger) {
            DeliverTrigger(e.state.a.Get(), e.state.b.Get(), e.entry);
            if (Live(e.state.a, e.key.first) && Live(e.state.b, e.key.second)) {
                DeliverTrigger(e.state.b.Get(), e.state.a.Get(), e.entry);
            }
        } else {
            DeliverCollision(e.state.forA, e.state.a.Get(), e.entry);
            if (Live(e.state.a, e.key.first) && Live(e.state.b, e.key.second)) {
                DeliverCollision(e.state.forB, e.state.b.Get(), e.entry);
            }
        }
    }
    --mDelivering;
}

namespace {

// The behaviours on the collider's object and, for a collider on a child of its body, on the
// body's object that take `entry`, gathered first (held by reference, in a fixed buffer when
// they are few) so that a callback may destroy or disable any of them.
template <class Fn> void ForEachReceiver(Collider* self, EntryPoint entry, const Fn& fn) {
    constexpr size_t kInline = 16;
    Ref<MonoBehaviour> inlined[kInline];
    std::vector<Ref<MonoBehaviour>> more;
    size_t count = 0;
    auto gather = [&](const GameObject* go) {
        for (const auto& c : go->Components()) {
            MonoBehaviour* b = c->AsBehaviour();
            if (!b || !b->HasEntry(entry)) continue;
            if (count < kInline) {
                inlined[count] = b;
            } else {
                more.emplace_back(b);
            }
            ++count;
        }
    };
    gather(self->gameObject());
    PhysObject* o = PhysicsAccess::Of(*self);
    Rigidbody* rb = o && o->body ? o->body.Get() : nullptr;
    if (rb && rb->gameObject() != self->gameObject()) gather(rb->gameObject());
    for (size_t i = 0; i < count; ++i) {
        MonoBehaviour* b = i < kInline ? inlined[i].Get() : more[i - kInline].Get();
        if (b && b->isActiveAndEnabled()) fn(*b);
    }
}

} // namespace

void PhysicsWorld::DeliverCollision(const Collision& c, Collider* self, EntryPoint entry) {
    ForEachReceiver(self, entry, [&](MonoBehaviour& b) {
        if (entry == kEntryCollisionEnter)
            b.OnCollisionEnter(c);
        else
            b.OnCollisionExit(c);
    });
}

void PhysicsWorld::DeliverTrigger(Collider* self, Collider* other, EntryPoint entry) {
    Ref<Collider> otherRef(other);
    ForEachReceiver(self, entry, [&](MonoBehaviour& b) {
        Collider* o = otherRef.Get();
        if (!o) return;
        if (entry == kEntryTriggerEnter)
            b.OnTriggerEnter(o);
        else if (entry == kEntryTriggerStay)
            b.OnTriggerStay(o);
        else
            b.OnTriggerExit(o);
    });
}
