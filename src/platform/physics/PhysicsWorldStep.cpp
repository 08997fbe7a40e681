// The fixed step: poses in, settling, simulate, poses out, broken joints, then contacts and
// triggers (see README.md).
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/PhysicsWorld.h"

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
    Settler::Settle(mSettings, mWriteOrder);
    JointDamper::Damp(mSettings, mWriteOrder, mJoints, dt);
    gDeactivationTime = mSettings.sleepTime;
    mEvents.StartStep();
    mWorld->stepSimulation(dt, 0, dt);
    PullPoses();
    BreakJoints();
    mEvents.Collect(*mDispatcher, mObjects);
    mEvents.Deliver();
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
