#include "platform/physics/internal/LimbJoint.h"

namespace {

// A limit row also acts well inside the range: each end lets the angle approach it at most at a
// rate proportional to the distance left (the error correction rate), so a limb slows down as it
// nears a limit. An end's row is left out only while the present rate is below that bound by a
// wide margin (the solver's other rows may speed the limb up within the step).
constexpr float kMargin = 3;
constexpr float kSpare = 0.05f;
// An angle this far past a limit counts as held there (for the anchor rows, below).
constexpr float kViolated = 1e-3f;

// The x-y-z Euler angles of the rotation whose matrix has these entries (row, column).
btVector3 EulerXYZ(float m00, float m10, float m20, float m21, float m22, float m01, float m11) {
    if (m20 >= 1) return btVector3(btAtan2(m01, m11), SIMD_HALF_PI, 0);
    if (m20 <= -1) return btVector3(-btAtan2(m01, m11), -SIMD_HALF_PI, 0);
    return btVector3(btAtan2(-m21, m22), btAsin(m20), btAtan2(-m10, m00));
}

void Put(btScalar* row, const btVector3& v) {
    row[0] = v.x();
    row[1] = v.y();
    row[2] = v.z();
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
    const btMatrix3x3& ra = ta.getBasis();
    const btMatrix3x3& rb = tb.getBasis();
    for (int i = 0; i < 3; ++i)
        mAxesA[i] = ra * mLocalA[i];
    btVector3 b0 = rb * mLocalB[0], b1 = rb * mLocalB[1];
    const btVector3& a0 = mAxesA[0];
    const btVector3& a1 = mAxesA[1];
    const btVector3& a2 = mAxesA[2];
    btVector3 angles;
    if (mHinge) {
        // The swing about A's y axis, and B's y axis tipped off it (about A's x and z axes).
        btVector3 tip = a1.cross(b1);
        angles = btVector3(-tip.dot(a0), btAtan2(a2.dot(b0), a0.dot(b0)), -tip.dot(a2));
        for (int i = 0; i < 3; ++i)
            mAngles[i].axis = mAxesA[i];
    } else {
        btVector3 b2 = b0.cross(b1);
        // B's frame in A's: entry (i, j) is A's axis i against B's axis j.
        angles = EulerXYZ(a0.dot(b0), a1.dot(b0), a2.dot(b0), a2.dot(b1), a2.dot(b2), a0.dot(b1), a1.dot(b1));
        // The directions whose spin changes one angle only.
        btVector3 swing = a2.cross(b0);
        mAngles[1].axis = swing.normalized();
        mAngles[0].axis = swing.cross(a2).normalized();
        mAngles[2].axis = b0.cross(swing).normalized();
    }

    btVector3 pivotA = ta * mInA.getOrigin();
    btVector3 pivotB = tb * mInB.getOrigin();
    mArmA = pivotA - ta.getOrigin();
    mArmB = pivotB - tb.getOrigin();
    btVector3 gap = pivotB - pivotA;
    mOffset = btVector3(a0.dot(gap), a1.dot(gap), a2.dot(gap));

    btVector3 spin = m_rbA.getAngularVelocity() - m_rbB.getAngularVelocity();
    const float ahead = kMargin * mStepTime / btMax(mErp, 1e-3f);
    for (int i = 0; i < 3; ++i) {
        Angle& g = mAngles[i];
        float lo = mLower[i], hi = mUpper[i];
        g.locked = lo >= hi;
        float angle = g.locked ? angles[i] : btAdjustAngleToLimits(angles[i], lo, hi);
        g.lowError = angle - lo;
        g.highError = angle - hi;
        g.rate = spin.dot(g.axis);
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
        auto start = [&](float error) {
            int s = row * info->rowskip;
            Put(info->m_J1angularAxis + s, g.axis);
            Put(info->m_J2angularAxis + s, -g.axis);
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
    for (int i = 0; i < 3; ++i, ++row) {
        const btVector3& axis = mAxesA[i];
        btVector3 turnA = mArmA.cross(axis);
        btVector3 turnB = mArmB.cross(axis);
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
