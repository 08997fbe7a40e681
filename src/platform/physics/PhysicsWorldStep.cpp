// The fixed step: poses in, settling, simulate, poses out, broken joints, then contacts and
// triggers (see README.md).
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/Columns.h"
#include "platform/physics/internal/PhysicsWorld.h"

using namespace simd;

namespace {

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
    mEvents.StartStep();
    mWorld->stepSimulation(dt, 0, dt);
    PullPoses();
    BreakJoints();
    mEvents.Collect(*mDispatcher, mObjects);
    mEvents.Deliver();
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
            obj->setWorldTransform(BodyShapes::ShapePose(o.ColliderAt(0)));
            mWorld->updateSingleAabb(obj);
            continue;
        }
        if (o.kind != PhysObject::Kind::Body && !t->hasChanged()) continue;
        if (o.Unmoved(*t)) continue;
        btTransform pose = o.kind == PhysObject::Kind::Body ? PoseFrom(PoseCache::Current(o, *t)) : PoseOf(t);
        bool same = pose == o.LastPose();
        o.KeepPose(pose, *t);
        if (same) continue;
        if (o.kind != PhysObject::Kind::Body) {
            if (Collider* c = o.ColliderAt(0)) obj->setWorldTransform(BodyShapes::ShapePose(c));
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
            PoseCache::Write(*o, *t, FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        } else {
            // A centre of mass only offset from the origin leaves the rotation as it is.
            PoseCache::Write(*o, *t, FromBt(at(o->comInverse.getOrigin())), FromBt(at.getRotation()));
        }
        // The pose as written is final: only bodies deeper down are written after this one.
        o->KeepWrittenPose();
    }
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
