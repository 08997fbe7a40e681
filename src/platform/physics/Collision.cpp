/*
 * Works out the object and transform of the contact's other side from its two references.
 */
#include "platform/physics/Collision.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

GameObject* Collision::gameObject() const {
    Collider* c = collider();
    return c ? c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    // The body wins over the collider, so for a collider on a child object this transform can
    // belong to a different object than gameObject() returns.
    if (Rigidbody* b = rigidbody()) return b->transform();
    Collider* c = collider();
    return c ? c->transform() : nullptr;
}
