/*
 * Keeps a sphere's centre and radius, announces changes through ShapeChanged, and works out volume
 * and closest points with the radius scaled by the largest axis.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

KL_REGISTER(SphereCollider, Collider) {
    t.Property("center", &SphereCollider::center, &SphereCollider::SetCenter);
    t.Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius).Min(1e-4);
}

void SphereCollider::SetCenter(Vector3 c) {
    mCenter = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    // The sign is dropped and tiny values raised: -2 gives 2, 0 gives 0.0001.
    mRadius = std::max(std::fabs(r), 1e-4f);
    ShapeChanged();
}

float SphereCollider::scaledRadius() const {
    Vector3 s = transform()->lossyScale();
    return mRadius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

float SphereCollider::Volume() const {
    float r = scaledRadius();
    return 4.18879020f * r * r * r;
}

// Takes `local` as measured from the sphere's centre and `scale` as non-negative; a point inside
// comes back unchanged.
Vector3 SphereCollider::ClosestLocal(const Vector3& local, const Vector3& scale) const {
    float r = mRadius * std::max({scale.x, scale.y, scale.z});
    float d = local.magnitude();
    return d <= r ? local : local * (r / d);
}
