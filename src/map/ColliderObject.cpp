#include "map/ColliderObject.h"

#include "platform/core/GameObject.h"

// The physics layer defines colliders; until it is part of the build no contact carries one.
#if __has_include("platform/physics/Collider.h")
#include "platform/physics/Collider.h"

GameObject* ColliderObject(Collider* pCollider) { return pCollider ? pCollider->gameObject() : nullptr; }
#else
GameObject* ColliderObject(Collider*) { return nullptr; }
#endif
