/*
 * Maps a collider to its game object, passing null through.
 */
#include "map/ColliderObject.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

GameObject* ColliderObject(Collider* pCollider) {
    return pCollider ? pCollider->gameObject() : nullptr;
}
