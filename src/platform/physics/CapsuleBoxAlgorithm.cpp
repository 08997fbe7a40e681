#include "platform/physics/internal/CapsuleBoxAlgorithm.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

namespace {

// Cores nearer than this are left to the general test: the direction between them is no longer
// well defined in single precision.
constexpr btScalar kCoreGap = 1e-3f;
// A point of the segment this near to one already reported is not reported again.
constexpr btScalar kSamePoint = 1e-3f;
// A lower bound of a distance is trusted to put it beyond a reach when above this share of it.
constexpr btScalar kSlack = 1.0001f;

// The capsule's core segment, p0 + t d for t in [0, 1], in the box's frame.
struct Segment {
    btVector3 p0, d;
    btVector3 At(btScalar t) const { return p0 + d * t; }
};

// How the contacts of one pair are reported: the box's pose, the margin around its core, the
// capsule's radius, and whether the box is the pair's first object.
struct ContactFrame {
    const btTransform& box;
    btScalar margin;
    btScalar radius;
    bool swapped;
};

btVector3 ClampToBox(const btVector3& p, const btVector3& h) {
    return {btClamped(p.x(), -h.x(), h.x()), btClamped(p.y(), -h.y(), h.y()),
            btClamped(p.z(), -h.z(), h.z())};
}

// Where along the segment it comes nearest to the box [-h, h]. Between the points where the
// segment crosses a face plane, the set of faces it is outside of stays the same and its
// squared distance is a quadratic in t: the least of each piece's minimum is the answer.
btScalar NearestAlong(const Segment& s, const btVector3& h) {
    btScalar cuts[8];
    int n = 0;
    cuts[n++] = 0;
    for (int i = 0; i < 3; ++i) {
        if (s.d[i] == 0) continue;
        for (btScalar plane : {-h[i], h[i]}) {
            btScalar t = (plane - s.p0[i]) / s.d[i];
            if (!(t > 0 && t < 1)) continue;
            int k = n++;
            for (; cuts[k - 1] > t; --k)
                cuts[k] = cuts[k - 1];
            cuts[k] = t;
        }
    }
    cuts[n++] = 1;
    btScalar best = BT_LARGE_FLOAT;
    btScalar bestT = 0;
    for (int k = 0; k + 1 < n; ++k) {
        const btScalar a = cuts[k], b = cuts[k + 1];
        const btVector3 mid = s.At((a + b) * 0.5f);
        btVector3 plane(0, 0, 0);
        bool outside[3];
        btScalar curve = 0, slope = 0;
        for (int i = 0; i < 3; ++i) {
            outside[i] = mid[i] < -h[i] || mid[i] > h[i];
            if (!outside[i]) continue;
            plane[i] = mid[i] < 0 ? -h[i] : h[i];
            curve += s.d[i] * s.d[i];
            slope += (s.p0[i] - plane[i]) * s.d[i];
        }
        const btScalar t = curve > 0 ? btClamped(-slope / curve, a, b) : a;
        const btVector3 p = s.At(t);
        btScalar sq = 0;
        for (int i = 0; i < 3; ++i) {
            if (outside[i]) sq += (p[i] - plane[i]) * (p[i] - plane[i]);
        }
        if (sq < best) {
            best = sq;
            bestT = t;
        }
    }
    return bestT;
}

// The widest gap along one axis between the segment's own box and the box: no point of the
// segment is nearer to the box than that.
btScalar AxisGap(const Segment& s, const btVector3& h) {
    const btVector3 end = s.At(1);
    btScalar gap = 0;
    for (int i = 0; i < 3; ++i) {
        gap = std::max(gap, std::min(s.p0[i], end[i]) - h[i]);
        gap = std::max(gap, -h[i] - std::max(s.p0[i], end[i]));
    }
    return gap;
}

btScalar GapAt(const Segment& s, const btVector3& h, btScalar t) {
    const btVector3 p = s.At(t);
    return (p - ClampToBox(p, h)).length();
}

// The stretch [lo, hi] around t of the segment that lies over the box's face or edge nearest
// to it: where its coordinates on the axes it is not outside of stay within the box.
void StretchOver(const Segment& s, const btVector3& h, const bool outside[3], btScalar t, btScalar& lo,
                 btScalar& hi) {
    lo = 0;
    hi = 1;
    for (int i = 0; i < 3; ++i) {
        if (outside[i] || btFabs(s.d[i]) < SIMD_EPSILON) continue;
        const btScalar a = (-h[i] - s.p0[i]) / s.d[i];
        const btScalar b = (h[i] - s.p0[i]) / s.d[i];
        lo = std::max(lo, std::min(a, b));
        hi = std::min(hi, std::max(a, b));
    }
    lo = std::min(lo, t);
    hi = std::max(hi, t);
}

// The contact of the segment's point at t with the box, in the manifold's convention: the
// normal on the second object pointing to the first, the point on the second object's surface.
// The manifold keeps it only within its breaking threshold.
void Report(const Segment& s, const btVector3& h, btScalar t, const ContactFrame& f, btManifoldResult* out) {
    const btVector3 p = s.At(t);
    const btVector3 q = ClampToBox(p, h);
    const btVector3 gap = p - q;
    const btScalar dist = gap.length();
    if (dist < kCoreGap) return;
    const btVector3 n = gap / dist;
    const btScalar depth = dist - f.margin - f.radius;
    const btVector3 normal = f.box.getBasis() * n;
    if (f.swapped)
        out->addContactPoint(-normal, f.box * (p - n * f.radius), depth);
    else
        out->addContactPoint(normal, f.box * (q + n * f.margin), depth);
}

} // namespace

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                         const btCollisionObjectWrapper* first,
                                         const btCollisionObjectWrapper* second, bool swapped)
    : ContactAlgorithm(ci, first, second), mSwapped(swapped) {}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* first,
                                           const btCollisionObjectWrapper* second,
                                           const btDispatcherInfo& info, btManifoldResult* out) {
    const btCollisionObjectWrapper* capsuleSide = mSwapped ? second : first;
    const btCollisionObjectWrapper* boxSide = mSwapped ? first : second;
    const auto* box = static_cast<const btBoxShape*>(boxSide->getCollisionShape());
    const btTransform& boxPose = boxSide->getWorldTransform();
    const btTransform& capsulePose = capsuleSide->getWorldTransform();
    // The capsule's centre and half core in the box's frame; a sphere's core has no length.
    const btVector3 centre = (capsulePose.getOrigin() - boxPose.getOrigin()) * boxPose.getBasis();
    btVector3 half(0, 0, 0);
    btScalar radius = 0;
    const btCollisionShape* round = capsuleSide->getCollisionShape();
    if (round->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        radius = static_cast<const btSphereShape*>(round)->getRadius();
    } else {
        const auto* capsule = static_cast<const btCapsuleShape*>(round);
        radius = capsule->getRadius();
        half = (capsulePose.getBasis().getColumn(capsule->getUpAxis()) * boxPose.getBasis()) *
               capsule->getHalfHeight();
    }
    const Segment s{centre - half, half * 2};
    const btVector3& h = box->getHalfExtentsWithoutMargin();

    // A segment whose own box is out of reach along one axis is out of reach (the slack keeps
    // that gap below the distance found further on despite rounding). So is one whose middle is
    // farther out than half its length, as every point of it is within that of its middle.
    const btScalar reach =
        BreakingThreshold() + out->m_closestPointDistanceThreshold + box->getMargin() + radius;
    if (AxisGap(s, h) > reach * kSlack || GapAt(s, h, 0.5f) - half.length() > reach) {
        DropManifold(out);
        return;
    }
    const btScalar t = NearestAlong(s, h);
    const btVector3 p = s.At(t);
    const btScalar dist = GapAt(s, h, t);
    if (dist < kCoreGap) {
        GeneralTest(first, second, info, out);
        return;
    }
    if (dist > reach) {
        DropManifold(out);
        return;
    }
    UseManifold(first, second, out);
    const ContactFrame frame{boxPose, box->getMargin(), radius, mSwapped};
    bool outside[3];
    int faces = 0;
    for (int i = 0; i < 3; ++i) {
        outside[i] = p[i] < -h[i] || p[i] > h[i];
        faces += outside[i];
    }
    if (faces == 3) {
        Report(s, h, t, frame, out); // nearest to a corner: a single point
    } else {
        // Along a face or an edge: both ends of the stretch over it, and for an edge the
        // nearest point between them when the segment crosses the edge rather than lying
        // along it.
        btScalar lo = 0, hi = 0;
        StretchOver(s, h, outside, t, lo, hi);
        const btScalar length = s.d.length();
        if (faces == 2 && std::min(GapAt(s, h, lo), GapAt(s, h, hi)) > dist + kSamePoint)
            Report(s, h, t, frame, out);
        Report(s, h, lo, frame, out);
        if ((hi - lo) * length > kSamePoint) Report(s, h, hi, frame, out);
    }
    if (mOwnManifold) out->refreshContactPoints();
}

// As Bullet's general convex pair test does it (GJK, EPA for overlapping cores), without the
// extra perturbed passes.
void CapsuleBoxAlgorithm::GeneralTest(const btCollisionObjectWrapper* first,
                                      const btCollisionObjectWrapper* second, const btDispatcherInfo& info,
                                      btManifoldResult* out) {
    UseManifold(first, second, out);
    const auto* a = static_cast<const btConvexShape*>(first->getCollisionShape());
    const auto* b = static_cast<const btConvexShape*>(second->getCollisionShape());
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector gjk(a, b, &simplex, &penetration);
    btGjkPairDetector::ClosestPointInput input;
    const btScalar reach = a->getMargin() + b->getMargin() + mManifold->getContactBreakingThreshold() +
                           out->m_closestPointDistanceThreshold;
    input.m_maximumDistanceSquared = reach * reach;
    input.m_transformA = first->getWorldTransform();
    input.m_transformB = second->getWorldTransform();
    gjk.getClosestPoints(input, *out, info.m_debugDraw);
    if (mOwnManifold) out->refreshContactPoints();
}

btCollisionAlgorithm*
CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                          const btCollisionObjectWrapper* first,
                                                          const btCollisionObjectWrapper* second) {
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    return new (mem) CapsuleBoxAlgorithm(ci, first, second, m_swapped);
}
