#include "platform/physics/internal/LimbJoint.h"

#include "platform/physics/internal/JointRows.h"

using namespace simd;

namespace {

// A limit row also acts well inside the range: each end lets the angle approach it at most at a
// rate proportional to the distance left (the error correction rate), so a limb slows down as it
// nears a limit. An end's row is left out only while the present rate is below that bound by a
// wide margin (the solver's other rows may speed the limb up within the step).
constexpr float kMargin = 3;
constexpr float kSpare = 0.05f;
// An angle this far past a limit counts as held there (for the anchor rows, below).
constexpr float kViolated = 1e-3f;

// The angle of (x, y) from the x axis, within a few parts in 1e7 of a radian: a polynomial for
// the arc tangent of the smaller over the larger coordinate, folded into the right octant
// (cheaper than the library's, which works to the last bit). Four at once, a lane each; each
// lane's sums are those of one at a time.
using Bits = int __attribute__((vector_size(16)));

Lanes Abs(Lanes v) {
    return Lanes(Bits(v) & 0x7fffffff);
}

Lanes Splat(float v) {
    return Lanes{v, v, v, v};
}

Lanes Atan2(Lanes y, Lanes x) {
    // A fit to the arc tangent on [0, 1], over t times powers of t squared, highest first.
    static constexpr float kSeries[] = {0.0028662257f,  -0.0161657367f, 0.0429096138f,
                                        -0.0752896400f, 0.1065626393f,  -0.1420889944f,
                                        0.1999355085f,  -0.3333314528f, 1.0f};
    const Lanes zero{};
    Lanes ax = Abs(x), ay = Abs(y);
    Lanes big = ax > ay ? ax : ay;
    Lanes t = (ax < ay ? ax : ay) / big, t2 = t * t;
    Lanes a = zero;
#pragma GCC unroll 9
    for (float c : kSeries)
        a = a * t2 + c;
    a *= t;
    a = ay > ax ? Splat(SIMD_HALF_PI) - a : a;
    a = x < zero ? Splat(SIMD_PI) - a : a;
    a = y < zero ? -a : a;
    return big == zero ? zero : a;
}

float Atan2(float y, float x) {
    return Atan2(Splat(y), Splat(x))[0];
}

Lanes Sqrt(Lanes v) {
#if defined(__SSE__)
    return _mm_sqrt_ps(v);
#else
    return Lanes{btSqrt(v[0]), btSqrt(v[1]), btSqrt(v[2]), btSqrt(v[3])};
#endif
}

// The x-y-z Euler angles of the rotation whose matrix has these entries (row, column).
Lanes EulerXYZ(float m00, float m10, float m20, float m21, float m22, float m01, float m11) {
    if (m20 >= 1) return Lanes{Atan2(m01, m11), SIMD_HALF_PI, 0, 0};
    if (m20 <= -1) return Lanes{-Atan2(m01, m11), -SIMD_HALF_PI, 0, 0};
    return Atan2(Lanes{-m21, m20, -m10, 0}, Lanes{m22, btSqrt(1 - m20 * m20), m00, 0});
}

void Put(btScalar* row, Lanes v) {
    Store3(row, v);
}

} // namespace

LimbJoint::LimbJoint(btRigidBody& a, btRigidBody& b, const btTransform& inA, const btTransform& inB,
                     const btVector3& lower, const btVector3& upper)
    : btTypedConstraint(kType, a, b), mInA(inA), mInB(inB), mLower(lower), mUpper(upper),
      mHinge(lower.x() >= upper.x() && lower.z() >= upper.z() && lower.y() < upper.y()) {
    for (int i = 0; i < 3; ++i)
        mLocalA[i] = inA.getBasis().getColumn(i);
    mLocalB[0] = inB.getBasis().getColumn(0);
    mLocalB[1] = inB.getBasis().getColumn(1);
}

// The frames, angles and rates of the step, and which rows it needs.
void LimbJoint::Measure() {
    const btTransform& ta = m_rbA.getCenterOfMassTransform();
    const btTransform& tb = m_rbB.getCenterOfMassTransform();
    const Columns ra(ta.getBasis()), rb(tb.getBasis());
    Lanes a0 = ra * In(mLocalA[0]), a1 = ra * In(mLocalA[1]), a2 = ra * In(mLocalA[2]);
    Lanes b0 = rb * In(mLocalB[0]), b1 = rb * In(mLocalB[1]);
    Store(mAxesA[0], a0);
    Store(mAxesA[1], a1);
    Store(mAxesA[2], a2);
    const Lanes z{};
    Lanes axes[3];
    Lanes angles;
    if (mHinge) {
        // The swing about A's y axis, and B's y axis tipped off it (about A's x and z axes).
        Lanes tip = Cross(a1, b1);
        Lanes d = Dot4(tip, a0, a2, b0, a0, b0, tip, a2);
        angles = Lanes{-d[0], Atan2(d[1], d[2]), -d[3], 0};
        axes[0] = a0, axes[1] = a1, axes[2] = a2;
    } else {
        Lanes b2 = Cross(b0, b1);
        // B's frame in A's: entry (i, j) is A's axis i against B's axis j.
        Lanes m = Dot4(a0, b0, a1, b0, a2, b0, a2, b1), n = Dot4(a2, b2, a0, b1, a1, b1, z, z);
        angles = EulerXYZ(m[0], m[1], m[2], m[3], n[0], n[1], n[2]);
        // The directions whose spin changes one angle only.
        Lanes swing = Cross(a2, b0);
        Lanes twist = Cross(swing, a2), second = Cross(b0, swing);
        Lanes inv = Splat(1.0f) / Sqrt(Dot4(swing, swing, twist, twist, second, second, z, z));
        axes[1] = swing * inv[0];
        axes[0] = twist * inv[1];
        axes[2] = second * inv[2];
    }

    Lanes armA = ra * In(mInA.getOrigin()), armB = rb * In(mInB.getOrigin());
    Store(mArmA, armA);
    Store(mArmB, armB);
    Lanes gap = (In(tb.getOrigin()) + armB) - (In(ta.getOrigin()) + armA);
    Store(mOffset, Dot4(a0, gap, a1, gap, a2, gap, z, z));

    Lanes spin = In(m_rbA.getAngularVelocity()) - In(m_rbB.getAngularVelocity());
    Lanes rates = Dot4(spin, axes[0], spin, axes[1], spin, axes[2], z, z);
    const float ahead = kMargin * mStepTime / btMax(mErp, 1e-3f);
    for (int i = 0; i < 3; ++i) {
        Angle& g = mAngles[i];
        float lo = mLower[i], hi = mUpper[i];
        g.locked = lo >= hi;
        float angle = g.locked ? angles[i] : btAdjustAngleToLimits(angles[i], lo, hi);
        Store(g.axis, axes[i]);
        g.lowError = angle - lo;
        g.highError = angle - hi;
        g.rate = rates[i];
        float reach = ahead * btFabs(g.rate) + kSpare;
        g.low = g.locked || g.lowError <= reach;
        g.high = !g.locked && g.highError >= -reach;
    }
}

void LimbJoint::getInfo1(btConstraintInfo1* info) {
    Measure();
    int rows = 3;
    for (const Angle& g : mAngles)
        rows += (g.low ? 1 : 0) + (g.high ? 1 : 0);
    info->m_numConstraintRows = rows;
    info->nub = 0;
}

// A locked angle's row pulls it back to its value; a range end's row only pushes, and stops the
// limb dead when the step would carry it past. The anchor's rows then hold it along A's frame
// axes.
template <class Row> void LimbJoint::EachRow(float fps, float erp, Row&& row) const {
    const float k = fps * erp;
    for (int i = 0; i < 3; ++i) {
        const Angle& g = mAngles[i];
        if (g.locked) {
            row(i, -k * g.lowError, -SIMD_INFINITY, SIMD_INFINITY);
            continue;
        }
        if (g.low) {
            float rhs = -k * g.lowError;
            if (rhs - g.rate * erp > 0 && rhs < 0) rhs = 0;
            row(i, rhs, 0.f, SIMD_INFINITY);
        }
        if (g.high) {
            float rhs = -k * g.highError;
            if (rhs - g.rate * erp < 0 && rhs > 0) rhs = 0;
            row(i, rhs, -SIMD_INFINITY, 0.f);
        }
    }
    for (int i = 0; i < 3; ++i)
        row(3 + i, k * mOffset[i], -SIMD_INFINITY, SIMD_INFINITY);
}

// Held by a body that does not move and with both other angles pressed against their limits,
// the limb cannot turn to close the gap: the anchor's rows then move it straight.
void LimbJoint::AnchorTurns(Lanes turnA[3], Lanes turnB[3]) const {
    float massA = m_rbA.getInvMass(), massB = m_rbB.getInvMass();
    bool heldStill = massA < SIMD_EPSILON || massB < SIMD_EPSILON;
    float shareA = massA + massB > 0 ? massB / (massA + massB) : 0.5f;
    auto violated = [this](int i) {
        const Angle& g = mAngles[i];
        if (g.locked) return btFabs(g.lowError) > kViolated;
        return g.lowError < -kViolated || g.highError > kViolated;
    };
    const Lanes armA = In(mArmA), armB = In(mArmB);
    for (int i = 0; i < 3; ++i) {
        const Lanes axis = In(mAxesA[i]);
        turnA[i] = Cross(armA, axis);
        turnB[i] = Cross(armB, axis);
        if (heldStill && violated((i + 1) % 3) && violated((i + 2) % 3)) {
            turnA[i] *= shareA;
            turnB[i] *= 1 - shareA;
        }
        turnB[i] = -turnB[i];
    }
}

void LimbJoint::getInfo2(btConstraintInfo2* info) {
    mErp = info->erp;
    Lanes turnA[3], turnB[3];
    AnchorTurns(turnA, turnB);
    int row = 0;
    EachRow(info->fps, info->erp, [&](int i, float error, float lower, float upper) {
        int s = row++ * info->rowskip;
        if (i < 3) {
            const Lanes axis = In(mAngles[i].axis);
            Put(info->m_J1angularAxis + s, axis);
            Put(info->m_J2angularAxis + s, -axis);
        } else {
            const Lanes axis = In(mAxesA[i - 3]);
            Put(info->m_J1linearAxis + s, axis);
            Put(info->m_J2linearAxis + s, -axis);
            Put(info->m_J1angularAxis + s, turnA[i - 3]);
            Put(info->m_J2angularAxis + s, turnB[i - 3]);
        }
        info->m_constraintError[s] = error;
        info->m_lowerLimit[s] = lower;
        info->m_upperLimit[s] = upper;
        info->cfm[s] = info->cfm[0];
    });
}

void LimbJoint::WriteRows(JointRows& rows) {
    mErp = rows.erp;
    Lanes angleAxes[3], anchorAxes[3], turnA[3], turnB[3];
    Lanes angleA[3], angleB[3], anchorA[3], anchorB[3];
    JointRows::Sums angleSums, anchorSums;
    for (int i = 0; i < 3; ++i) {
        angleAxes[i] = In(mAngles[i].axis);
        anchorAxes[i] = In(mAxesA[i]);
    }
    AnchorTurns(turnA, turnB);
    rows.Turning(angleAxes, angleA, angleB, angleSums);
    rows.Moving(anchorAxes, turnA, turnB, anchorA, anchorB, anchorSums);
    const Lanes none{};
    EachRow(
        rows.fps, rows.erp, [&](int i, float error, float lower, float upper) __attribute__((always_inline)) {
            if (i < 3) {
                rows.Add(none, angleAxes[i], none, -angleAxes[i], angleA[i], angleB[i], angleSums.jacInv[i],
                         angleSums.velocity[i], error, lower, upper);
                return;
            }
            int j = i - 3;
            rows.Add(anchorAxes[j], turnA[j], -anchorAxes[j], turnB[j], anchorA[j], anchorB[j],
                     anchorSums.jacInv[j], anchorSums.velocity[j], error, lower, upper);
        });
}
