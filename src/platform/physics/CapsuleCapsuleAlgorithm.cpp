#include "platform/physics/internal/CapsuleCapsuleAlgorithm.h"

#include <algorithm>

namespace {

// Cores nearer than this meet: the direction between their nearest points is no longer well
// defined in single precision.
constexpr btScalar kCoreGap = 1e-3f;
// A point this near to one already reported is not reported again.
constexpr btScalar kSamePoint = 1e-3f;
// Cores whose directions differ by less than this sine (about 6 degrees) lie side by side.
constexpr btScalar kSideBySide = 0.1f;

// A shape's core, p0 + t d for t in [0, 1] (a sphere's is its centre), half its length, and
// its radius.
struct Core {
    btVector3 p0, d;
    btScalar half, radius;
    btVector3 At(btScalar t) const { return p0 + d * t; }
};

Core CoreOf(const btCollisionObjectWrapper* w) {
    const btTransform& pose = w->getWorldTransform();
    const btCollisionShape* shape = w->getCollisionShape();
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        return {pose.getOrigin(), btVector3(0, 0, 0), 0,
                static_cast<const btSphereShape*>(shape)->getRadius()};
    const auto* capsule = static_cast<const btCapsuleShape*>(shape);
    const btScalar half = capsule->getHalfHeight();
    const btVector3 axis = pose.getBasis().getColumn(capsule->getUpAxis()) * half;
    return {pose.getOrigin() - axis, axis * 2, half, capsule->getRadius()};
}

// Where along c it comes nearest to p.
btScalar NearestTo(const Core& c, const btVector3& p) {
    const btScalar length2 = c.d.length2();
    return length2 > SIMD_EPSILON ? btClamped((p - c.p0).dot(c.d) / length2, btScalar(0), btScalar(1)) : 0;
}

// Where along a (s) and along b (t) the two cores come nearest to each other: the nearest
// points of the two lines, each clamped to its segment and the other found again from it.
void Nearest(const Core& a, const Core& b, btScalar& s, btScalar& t) {
    const btVector3 r = a.p0 - b.p0;
    const btScalar aa = a.d.length2(), bb = b.d.length2();
    const btScalar ab = a.d.dot(b.d), ar = a.d.dot(r), br = b.d.dot(r);
    if (aa <= SIMD_EPSILON) {
        s = 0;
        t = NearestTo(b, a.p0);
        return;
    }
    if (bb <= SIMD_EPSILON) {
        t = 0;
        s = NearestTo(a, b.p0);
        return;
    }
    const btScalar denom = aa * bb - ab * ab; // |a.d x b.d|^2: 0 for parallel cores
    s = denom > SIMD_EPSILON * aa * bb ? btClamped((ab * br - ar * bb) / denom, btScalar(0), btScalar(1)) : 0;
    t = (ab * s + br) / bb;
    if (t < 0) {
        t = 0;
        s = btClamped(-ar / aa, btScalar(0), btScalar(1));
    } else if (t > 1) {
        t = 1;
        s = btClamped((ab - ar) / aa, btScalar(0), btScalar(1));
    }
}

btScalar GapAt(const Core& a, const Core& b, btScalar s, btScalar t) {
    return (a.At(s) - b.At(t)).length();
}

// The contact of a's core point at s with b's at t, in the manifold's convention: the normal
// on the second object (b) pointing to the first, the point on the second object's surface.
// The manifold keeps it only within its breaking threshold.
void Report(const Core& a, const Core& b, btScalar s, btScalar t, btManifoldResult* out) {
    const btVector3 pb = b.At(t);
    const btVector3 gap = a.At(s) - pb;
    const btScalar dist = gap.length();
    if (dist < kCoreGap) return;
    const btVector3 n = gap / dist;
    out->addContactPoint(n, pb + n * b.radius, dist - a.radius - b.radius);
}

// Cores that meet are parted along the normal to both, or, for parallel ones or a point on a
// segment, along any normal to the one with a length; towards the first's middle.
void ReportMeeting(const Core& a, const Core& b, btScalar s, btScalar t, btManifoldResult* out) {
    btVector3 n = a.d.cross(b.d);
    if (n.length2() > 1e-6f * a.d.length2() * b.d.length2()) {
        n.normalize();
    } else {
        const btVector3& axis = a.d.length2() >= b.d.length2() ? a.d : b.d;
        btVector3 other;
        if (axis.fuzzyZero())
            n.setValue(0, 1, 0);
        else
            btPlaneSpace1(axis, n, other);
    }
    if (n.dot(a.At(0.5f) - b.At(0.5f)) < 0) n = -n;
    const btVector3 pb = b.At(t);
    out->addContactPoint(n, pb + n * b.radius, (a.At(s) - pb).dot(n) - a.radius - b.radius);
}

// Cores side by side: a point at each end of the stretch of a that b lies along, and the
// nearest points between them when the cores cross rather than run alongside. False when they
// do not lie side by side.
bool ReportSideBySide(const Core& a, const Core& b, btScalar s, btScalar t, btScalar dist,
                      btManifoldResult* out) {
    const btScalar aa = a.d.length2(), bb = b.d.length2();
    if (aa < kSamePoint * kSamePoint || bb < kSamePoint * kSamePoint) return false;
    if (a.d.cross(b.d).length2() > kSideBySide * kSideBySide * aa * bb) return false;
    const btScalar u0 = (b.p0 - a.p0).dot(a.d) / aa;
    const btScalar u1 = (b.At(1) - a.p0).dot(a.d) / aa;
    const btScalar lo = std::max(btScalar(0), std::min(u0, u1));
    const btScalar hi = std::min(btScalar(1), std::max(u0, u1));
    if ((hi - lo) * btSqrt(aa) <= kSamePoint) return false;
    const btScalar tLo = NearestTo(b, a.At(lo)), tHi = NearestTo(b, a.At(hi));
    if (std::min(GapAt(a, b, lo, tLo), GapAt(a, b, hi, tHi)) > dist + kSamePoint) Report(a, b, s, t, out);
    Report(a, b, lo, tLo, out);
    Report(a, b, hi, tHi, out);
    return true;
}

} // namespace

CapsuleCapsuleAlgorithm::CapsuleCapsuleAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* first,
                                                 const btCollisionObjectWrapper* second)
    : ContactAlgorithm(ci, first, second) {}

void CapsuleCapsuleAlgorithm::processCollision(const btCollisionObjectWrapper* first,
                                               const btCollisionObjectWrapper* second,
                                               const btDispatcherInfo&, btManifoldResult* out) {
    const Core a = CoreOf(first), b = CoreOf(second);
    const btScalar reach = BreakingThreshold() + out->m_closestPointDistanceThreshold + a.radius + b.radius;
    // Every point of a core is within half its length of its middle: middles that far apart
    // put the cores out of reach.
    const btScalar far = reach + a.half + b.half;
    if ((a.At(0.5f) - b.At(0.5f)).length2() > far * far) {
        DropManifold(out);
        return;
    }
    btScalar s = 0, t = 0;
    Nearest(a, b, s, t);
    const btScalar dist2 = (a.At(s) - b.At(t)).length2();
    if (dist2 > reach * reach) {
        DropManifold(out);
        return;
    }
    const btScalar dist = btSqrt(dist2);
    UseManifold(first, second, out);
    if (dist < kCoreGap)
        ReportMeeting(a, b, s, t, out);
    else if (!ReportSideBySide(a, b, s, t, dist, out))
        Report(a, b, s, t, out);
    if (mOwnManifold) out->refreshContactPoints();
}

btCollisionAlgorithm*
CapsuleCapsuleAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                              const btCollisionObjectWrapper* first,
                                                              const btCollisionObjectWrapper* second) {
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleCapsuleAlgorithm));
    return new (mem) CapsuleCapsuleAlgorithm(ci, first, second);
}
