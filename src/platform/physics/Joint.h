#pragma once
#include <limits>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

struct PhysJoint;

// A constraint between the Rigidbody on this object and `connectedBody` (the world when null),
// holding the pose the two have when the joint enters the simulation. Bodies a joint links
// never collide with each other. The joint leaves the simulation when either body goes; a
// joint whose constraint force passes `breakForce` breaks and its component is destroyed.
class Joint : public MonoBehaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    Ref<Rigidbody> connectedBody;
    float breakForce = std::numeric_limits<float>::infinity();

    Rigidbody* body() const { return GetComponent<Rigidbody>(); }

private:
    friend class PhysicsWorld;
    // Engine bookkeeping: the simulation's record of this joint.
    PhysJoint* physJoint = nullptr;
};

// Welds the two bodies together (a grab, a prop stuck to a hand).
class FixedJoint : public Joint {};

// A rag-doll limb joint: a ball joint at `anchor` (local to this body's object) whose twist
// around `axis` is limited to +-twistLimit degrees and whose swing away from it is limited to
// swing1Limit (around swingAxis, at most 85) and swing2Limit (around the third axis).
class CharacterJoint : public Joint {
public:
    Vector3 anchor;
    Vector3 axis = Vector3::right();
    Vector3 swingAxis = Vector3::up();
    float twistLimit = 20;
    float swing1Limit = 30;
    float swing2Limit = 30;
};
