#pragma once
#include "platform/core/Vector3.h"

class Collider;
class Rigidbody;
class Transform;

// The answer of a ray cast: the collider hit, its body (null for a static collider), the world
// point and surface normal, and the distance along the ray.
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};
