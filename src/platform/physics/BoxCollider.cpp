/*
 * Keeps a box's centre and size, calling ShapeChanged after either is set; volume and closest
 * point are computed from the stored size on demand.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

KL_REGISTER(BoxCollider, Collider) {
    t.Property("center", &BoxCollider::center, &BoxCollider::SetCenter);
    t.Property("size", &BoxCollider::sizeField, &BoxCollider::SetSizeField);
}

void BoxCollider::SetCenter(Vector3 c) {
    mCenter = c;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 s) {
    mSize = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    ShapeChanged();
}

float BoxCollider::Volume() const {
    Vector3 s = Vector3::Scale(mSize, transform()->lossyScale());
    // A mirroring (negative) scale would otherwise make the product negative.
    return std::fabs(s.x * s.y * s.z);
}

// Clamps about the origin, so `local` is measured from the box's centre with scale applied: size 2
// at scale 3 limits x to [-3, 3].
Vector3 BoxCollider::ClosestLocal(const Vector3& local, const Vector3& scale) const {
    Vector3 h = Vector3::Scale(mSize, scale) * 0.5f;
    return {std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y), std::clamp(local.z, -h.z, h.z)};
}
