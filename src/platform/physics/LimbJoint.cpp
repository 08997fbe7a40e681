#include "platform/physics/internal/LimbJoint.h"

#include "platform/physics/internal/Columns.h"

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
// (cheaper than the library's, which works to the last bit).
float Atan2(float y, float x) {
    // A fit to the arc tangent on [0, 1], over t times powers of t squared, highest first.
    static constexpr float kSeries[] = {0.0028662257f,  -0.0161657367f, 0.0429096138f,
                                        -0.0752896400f, 0.1065626393f,  -0.1420889944f,
                                        0.1999355085f,  -0.3333314528f, 1.0f};
    float ax = btFabs(x), ay = btFabs(y);
    float big = btMax(ax, ay);
    if (big == 0) return 0;
    float t = btMin(ax, ay) / big, t2 = t * t;
    float a = 0;
    for (float c : kSeries)
        a = a * t2 + c;
    a *= t;
    if (ay > ax) a = SIMD_HALF_PI - a;
    if (x < 0) a = SIMD_PI - a;
    return y < 0 ? -a : a;
}

// The x-y-z Euler angles of the rotation whose matrix has these entries (row, column).
btVector3 EulerXYZ(float m00, float m10, float m20, float m21, float m22, float m01, float m11) {
    if (m20 >= 1) return btVector3(Atan2(m01, m11), SIMD_HALF_PI, 0);
    if (m20 <= -1) return btVector3(-Atan2(m01, m11), -SIMD_HALF_PI, 0);
    return btVector3(Atan2(-m21, m22), Atan2(m20, btSqrt(1 - m20 * m20)), Atan2(-m10, m00));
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
    Lanes axes[3];
    float angles[3];
    if (mHinge) {
        // The swing about A's y axis, and B's y axis tipped off it (about A's x and z axes).
        Lanes tip = Cross(a1, b1);
        angles[0] = -Dot(tip, a0);
        angles[1] = Atan2(Dot(a2, b0), Dot(a0, b0));
        angles[2] = -Dot(tip, a2);
        axes[0] = a0, axes[1] = a1, axes[2] = a2;
    } else {
        Lanes b2 = Cross(b0, b1);
        // B's frame in A's: entry (i, j) is A's axis i against B's axis j.
        btVector3 e = EulerXYZ(Dot(a0, b0), Dot(a1, b0), Dot(a2, b0), Dot(a2, b1), Dot(a2, b2), Dot(a0, b1),
                               Dot(a1, b1));
        angles[0] = e.x(), angles[1] = e.y(), angles[2] = e.z();
        // The directions whose spin changes one angle only.
        Lanes swing = Cross(a2, b0);
        axes[1] = Normalized(swing);
        axes[0] = Normalized(Cross(swing, a2));
        axes[2] = Normalized(Cross(b0, swing));
    }

    Lanes armA = ra * In(mInA.getOrigin()), armB = rb * In(mInB.getOrigin());
    Store(mArmA, armA);
    Store(mArmB, armB);
    Lanes gap = (In(tb.getOrigin()) + armB) - (In(ta.getOrigin()) + armA);
    mOffset = btVector3(Dot(a0, gap), Dot(a1, gap), Dot(a2, gap));

    Lanes spin = In(m_rbA.getAngularVelocity()) - In(m_rbB.getAngularVelocity());
    const float ahead = kMargin * mStepTime / btMax(mErp, 1e-3f);
    for (int i = 0; i < 3; ++i) {
        Angle& g = mAngles[i];
        float lo = mLower[i], hi = mUpper[i];
        g.locked = lo >= hi;
        float angle = g.locked ? angles[i] : btAdjustAngleToLimits(angles[i], lo, hi);
        Store(g.axis, axes[i]);
        g.lowError = angle - lo;
        g.highError = angle - hi;
        g.rate = Dot(spin, axes[i]);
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

void LimbJoint::getInfo2(btConstraintInfo2* info) {
    mErp = info->erp;
    int row = AngleRows(info, 0);
    AnchorRows(info, row);
}

// A locked angle's row pulls it back to its value; a range end's row only pushes, and stops the
// limb dead when the step would carry it past.
int LimbJoint::AngleRows(btConstraintInfo2* info, int row) const {
    const float k = info->fps * info->erp;
    for (const Angle& g : mAngles) {
        const Lanes axis = In(g.axis);
        auto start = [&](float error) {
            int s = row * info->rowskip;
            Put(info->m_J1angularAxis + s, axis);
            Put(info->m_J2angularAxis + s, -axis);
            info->m_constraintError[s] = -k * error;
            info->cfm[s] = info->cfm[0];
            ++row;
            return s;
        };
        if (g.locked) {
            int s = start(g.lowError);
            info->m_lowerLimit[s] = -SIMD_INFINITY;
            info->m_upperLimit[s] = SIMD_INFINITY;
            continue;
        }
        if (g.low) {
            int s = start(g.lowError);
            float& rhs = info->m_constraintError[s];
            if (rhs - g.rate * info->erp > 0 && rhs < 0) rhs = 0;
            info->m_lowerLimit[s] = 0;
            info->m_upperLimit[s] = SIMD_INFINITY;
        }
        if (g.high) {
            int s = start(g.highError);
            float& rhs = info->m_constraintError[s];
            if (rhs - g.rate * info->erp < 0 && rhs > 0) rhs = 0;
            info->m_lowerLimit[s] = -SIMD_INFINITY;
            info->m_upperLimit[s] = 0;
        }
    }
    return row;
}

// Along A's frame axes. Held by a body that does not move and with both other angles pressed
// against their limits, the limb cannot turn to close the gap: the rows then move it straight.
int LimbJoint::AnchorRows(btConstraintInfo2* info, int row) const {
    const float k = info->fps * info->erp;
    float massA = m_rbA.getInvMass(), massB = m_rbB.getInvMass();
    bool heldStill = massA < SIMD_EPSILON || massB < SIMD_EPSILON;
    float shareA = massA + massB > 0 ? massB / (massA + massB) : 0.5f;
    auto violated = [this](int i) {
        const Angle& g = mAngles[i];
        if (g.locked) return btFabs(g.lowError) > kViolated;
        return g.lowError < -kViolated || g.highError > kViolated;
    };
    const Lanes armA = In(mArmA), armB = In(mArmB);
    for (int i = 0; i < 3; ++i, ++row) {
        const Lanes axis = In(mAxesA[i]);
        Lanes turnA = Cross(armA, axis);
        Lanes turnB = Cross(armB, axis);
        if (heldStill && violated((i + 1) % 3) && violated((i + 2) % 3)) {
            turnA *= shareA;
            turnB *= 1 - shareA;
        }
        int s = row * info->rowskip;
        Put(info->m_J1linearAxis + s, axis);
        Put(info->m_J2linearAxis + s, -axis);
        Put(info->m_J1angularAxis + s, turnA);
        Put(info->m_J2angularAxis + s, -turnB);
        info->m_constraintError[s] = k * mOffset[i];
        info->m_lowerLimit[s] = -SIMD_INFINITY;
        info->m_upperLimit[s] = SIMD_INFINITY;
        info->cfm[s] = info->cfm[0];
    }
    return row;
}
