/*
 * Enters joints into the current PhysicsWorld while they are enabled and exposes their settings to
 * reflection. The settings are bound as plain members, with no setter here that would tell the
 * world of a change.
 */
#include "platform/physics/Joint.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/physics/internal/PhysicsWorld.h"

KL_REGISTER(Joint, MonoBehaviour) {
    t.Field("connectedBody", &Joint::connectedBody);
    t.Field("breakForce", &Joint::breakForce).Min(0);
}

KL_REGISTER(FixedJoint, Joint) {}

KL_REGISTER(CharacterJoint, Joint) {
    t.Field("anchor", &CharacterJoint::anchor);
    t.Field("axis", &CharacterJoint::axis);
    t.Field("swingAxis", &CharacterJoint::swingAxis);
    t.Field("twistLimit", &CharacterJoint::twistLimit).Range(0, 180);
    t.Field("swing1Limit", &CharacterJoint::swing1Limit).Range(0, 180);
    t.Field("swing2Limit", &CharacterJoint::swing2Limit).Range(0, 180);
}

void Joint::OnEnable() {
    // Only a warning: a joint without a body is still registered below.
    if (!body()) Debug::LogWarning("Joint on '{}' has no Rigidbody on its object; it holds nothing", name());
    // With no current world the joint is simply not registered, and OnDisable likewise does
    // nothing.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(this);
}

void Joint::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Unregister(this);
}
