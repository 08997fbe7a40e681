#include "platform/physics/internal/LimbJoint.h"

namespace {

// Bullet's limit rows also act well inside the range: each end lets the angle approach it at most
// at a rate proportional to the distance left (the limit's error correction rate), so a limb
// slows down as it nears a limit. A row is left out only while the present rate is below that
// bound by a wide margin (the solver's other rows may speed the limb up within the step).
constexpr float kMargin = 6;
constexpr float kSpare = 0.05f;
// Bullet marks a limit with a range as "both ends tested", two rows.
constexpr int kRangeLimit = 4;

} // namespace

LimbJoint::LimbJoint(btRigidBody& a, btRigidBody& b, const btTransform& inA, const btTransform& inB)
    : btGeneric6DofSpring2Constraint(a, b, inA, inB, RO_XYZ) {}

void LimbJoint::getInfo1(btConstraintInfo1* info) {
    btGeneric6DofSpring2Constraint::getInfo1(info);
    btVector3 relative = getRigidBodyA().getAngularVelocity() - getRigidBodyB().getAngularVelocity();
    for (int i = 0; i < 3; ++i) {
        btRotationalLimitMotor2* limit = getRotationalLimitMotor(i);
        if (limit->m_currentLimit != kRangeLimit || limit->m_enableMotor || limit->m_enableSpring) continue;
        // The errors are the angle past each end, as Bullet measured it for its rows.
        float rate = btFabs(relative.dot(getAxis(i)));
        float reach = kMargin * rate * mStepTime / btMax(limit->m_stopERP, 1e-3f) + kSpare;
        if (limit->m_currentLimitError <= reach || limit->m_currentLimitErrorHi >= -reach) continue;
        limit->m_currentLimit = 0;
        info->m_numConstraintRows -= 2;
    }
}
