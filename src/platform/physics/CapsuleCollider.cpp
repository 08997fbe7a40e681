/*
 * Measures a capsule from its stored fields and the transform's current scale on every call, so no
 * scaled value is cached. The setters bring their input into range, store it and then call
 * ShapeChanged, which marks the collider for the physics world. Volume and ClosestLocal both scale
 * the radius by the larger of the two cross-axis scales and keep the height at two radii or more.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

KL_REGISTER(CapsuleCollider, Collider) {
    t.Property("center", &CapsuleCollider::center, &CapsuleCollider::SetCenter);
    t.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius).Min(1e-4);
    t.Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight).Min(0);
    t.Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection).Range(0, 2);
}

namespace {

Vector3 Axis(int d) {
    return d == 0 ? Vector3::right() : (d == 2 ? Vector3::forward() : Vector3::up());
}

float Along(const Vector3& v, int d) {
    return d == 0 ? v.x : (d == 2 ? v.z : v.y);
}

float Across(const Vector3& s, int d) {
    return d == 0 ? std::max(s.y, s.z) : (d == 2 ? std::max(s.x, s.y) : std::max(s.x, s.z));
}

} // namespace

void CapsuleCollider::SetCenter(Vector3 c) {
    mCenter = c;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    // Keeps the radius above zero whatever comes in: -0.5 is stored as 0.5, and 0 as 1e-4.
    mRadius = std::max(std::fabs(r), 1e-4f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    mHeight = std::fabs(h);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int d) {
    mDirection = std::clamp(d, 0, 2);
    ShapeChanged();
}

float CapsuleCollider::scaledRadius() const {
    Vector3 s = transform()->lossyScale();
    return mRadius * Across({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}, mDirection);
}

float CapsuleCollider::scaledHeight() const {
    Vector3 s = transform()->lossyScale();
    // The end caps alone take up two radii. With radius 0.5, height 2 along Y and scale (3, 1, 1),
    // the radius becomes 1.5, so the height rises from 2 to 3 and the shape is a sphere.
    return std::max(mHeight * std::fabs(Along(s, mDirection)), 2 * scaledRadius());
}

float CapsuleCollider::Volume() const {
    float r = scaledRadius();
    // Not negative, because scaledHeight is at least 2 * r; at zero only the sphere formed by the
    // two caps counts.
    float cyl = scaledHeight() - 2 * r;
    return 3.14159265f * r * r * cyl + 4.18879020f * r * r * r;
}

Vector3 CapsuleCollider::ClosestLocal(const Vector3& local, const Vector3& scale) const {
    float r = mRadius * Across(scale, mDirection);
    // No fabs here, unlike scaledHeight: the scale must arrive non-negative, as ClosestPoint
    // passes it. The lower bound of 2 * r keeps `half` from going negative, which std::clamp needs
    // for its range.
    float h = std::max(mHeight * Along(scale, mDirection), 2 * r);
    float half = h * 0.5f - r;
    Vector3 onAxis = Axis(mDirection) * std::clamp(Along(local, mDirection), -half, half);
    Vector3 v = local - onAxis;
    float d = v.magnitude();
    // The division is reached only with d > r, so d is not zero. For radius 0.5, height 2 and unit
    // scale, the point (2, 0, 0) has d = 2 and lands on (0.5, 0, 0).
    return d <= r ? local : onAxis + v * (r / d);
}
