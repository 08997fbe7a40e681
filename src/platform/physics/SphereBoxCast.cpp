#include "platform/physics/internal/SphereBoxCast.h"

#include <algorithm>

namespace {

// The first share t in [0, 1] at which a + t d comes within r of c, from outside.
bool EnterSphere(const btVector3& a, const btVector3& d, const btVector3& c, btScalar r, btScalar& t) {
    const btVector3 w = a - c;
    const btScalar A = d.length2(), B = w.dot(d), C = w.length2() - r * r;
    if (A == 0) return false;
    const btScalar disc = B * B - A * C;
    if (disc < 0) return false;
    t = (-B - btSqrt(disc)) / A;
    return t >= 0 && t <= 1;
}

// The first share t in [0, 1] at which a + t d comes within r of the segment p q, from outside.
bool EnterCapsule(const btVector3& a, const btVector3& d, const btVector3& p, const btVector3& q, btScalar r,
                  btScalar& t) {
    const btVector3 axis = q - p;
    const btScalar length = axis.length();
    const btVector3 u = axis / length;
    const btVector3 w = a - p;
    const btVector3 wSide = w - u * w.dot(u), dSide = d - u * d.dot(u);
    const btScalar A = dSide.length2(), B = wSide.dot(dSide), C = wSide.length2() - r * r;
    btScalar best = BT_LARGE_FLOAT;
    const btScalar disc = B * B - A * C;
    if (A > 0 && disc >= 0) {
        const btScalar side = (-B - btSqrt(disc)) / A;
        const btScalar along = (w + d * side).dot(u);
        if (side >= 0 && side <= 1 && along >= 0 && along <= length) best = side;
    }
    btScalar cap;
    if (EnterSphere(a, d, p, r, cap)) best = std::min(best, cap);
    if (EnterSphere(a, d, q, r, cap)) best = std::min(best, cap);
    if (best > 1) return false;
    t = best;
    return true;
}

btScalar SegmentDistance2(const btVector3& x, const btVector3& p, const btVector3& q) {
    const btVector3 axis = q - p;
    const btScalar s = btClamped((x - p).dot(axis) / axis.length2(), btScalar(0), btScalar(1));
    return (x - (p + axis * s)).length2();
}

// A corner of the core box: bit i of `high` set for the + side on axis i.
btVector3 Corner(const btVector3& half, int high) {
    return {high & 1 ? half.x() : -half.x(), high & 2 ? half.y() : -half.y(),
            high & 4 ? half.z() : -half.z()};
}

// The first share at which the path touches the capsule of the core box's edge from `corner`
// along `axis`, 0 when the path starts within it.
bool EnterEdge(const btVector3& a, const btVector3& d, const btVector3& half, int corner, int axis,
               btScalar r, btScalar& t) {
    const btVector3 p = Corner(half, corner), q = Corner(half, corner ^ (1 << axis));
    if (SegmentDistance2(a, p, q) <= r * r) {
        t = 0;
        return true;
    }
    return EnterCapsule(a, d, p, q, r, t);
}

// The axis of the core box's face nearest a point inside it, signed.
btVector3 NearestFace(const btVector3& x, const btVector3& half) {
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (half[i] - btFabs(x[i]) < half[best] - btFabs(x[best])) best = i;
    btVector3 n(0, 0, 0);
    n[best] = x[best] < 0 ? -1 : 1;
    return n;
}

} // namespace

bool SphereBoxCast::Cast(const btVector3& from, const btVector3& to, btScalar radius, const btBoxShape& box,
                         const btTransform& pose, Hit& hit) {
    const btVector3 half = box.getHalfExtentsWithoutMargin();
    const btScalar r = radius + box.getMargin();
    const btVector3 a = pose.invXform(from), d = pose.invXform(to) - a;
    // Where the path enters the core box grown by r on every side.
    btScalar enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        const btScalar reach = half[i] + r;
        if (d[i] == 0) {
            if (btFabs(a[i]) > reach) return false;
            continue;
        }
        btScalar t0 = (-reach - a[i]) / d[i], t1 = (reach - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    // Which of the core box's faces the entry lies beyond tells a face, an edge or a corner.
    const btVector3 entry = a + d * enter;
    int beyond = 0, high = 0;
    for (int i = 0; i < 3; ++i) {
        if (btFabs(entry[i]) > half[i]) beyond |= 1 << i;
        if (entry[i] > 0) high |= 1 << i;
    }
    btScalar t = enter;
    const int count = (beyond & 1) + (beyond >> 1 & 1) + (beyond >> 2 & 1);
    if (count == 2) {
        const int along = (~beyond & 7) == 1 ? 0 : (~beyond & 7) == 2 ? 1 : 2;
        if (!EnterEdge(a, d, half, high & beyond, along, r, t)) return false;
    } else if (count == 3) {
        btScalar best = BT_LARGE_FLOAT, edge;
        for (int axis = 0; axis < 3; ++axis)
            if (EnterEdge(a, d, half, high, axis, r, edge)) best = std::min(best, edge);
        if (best > 1) return false;
        t = best;
    }
    const btVector3 at = a + d * t;
    btVector3 core = at;
    core.setMax(-half);
    core.setMin(half);
    btVector3 n = at - core;
    n = n.length2() > SIMD_EPSILON * SIMD_EPSILON ? n.normalized() : NearestFace(at, half);
    hit.fraction = t;
    hit.normal = pose.getBasis() * n;
    hit.point = pose(core + n * box.getMargin());
    return true;
}
