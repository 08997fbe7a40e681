#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

class GameObject;
class Transform;

// One point of a contact. The normal points from the other collider towards this one.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0; // negative while penetrating
};

// A contact as seen by one side, handed to OnCollisionEnter/Exit after the physics step. It
// names the other side; its accessors read null once that side has been destroyed.
class Collision {
public:
    Collider* collider() const { return mCollider.Get(); }
    Rigidbody* rigidbody() const { return mRigidbody.Get(); }
    GameObject* gameObject() const;
    Transform* transform() const;
    // Velocity of this side relative to the other, before the step that made the contact.
    Vector3 relativeVelocity() const { return mRelativeVelocity; }
    const std::vector<ContactPoint>& contacts() const { return mContacts; }
    int contactCount() const { return static_cast<int>(mContacts.size()); }
    const ContactPoint& GetContact(int index) const { return mContacts.at(static_cast<size_t>(index)); }

    Ref<Collider> mCollider;
    Ref<Rigidbody> mRigidbody;
    Vector3 mRelativeVelocity;
    std::vector<ContactPoint> mContacts;
};
