#include "platform/physics/internal/RowSolver.h"

#include <cstring>

#include "platform/core/Assert.h"
#include "platform/physics/internal/Columns.h"
#include "platform/physics/internal/JointRows.h"
#include "platform/physics/internal/LimbJoint.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace simd;

namespace {

// Bullet's implicit gyroscopic step in body space (one Newton update of the spin the body's own
// shape gives it), worked with the pose's rotation matrix instead of a quaternion taken from it:
// the same numbers to rounding, without the matrix-to-quaternion conversion and two rotations.
btVector3 GyroscopicImpulse(const btRigidBody& body, btScalar step) {
    const btVector3& inertia = body.getLocalInertia();
    const btMatrix3x3& toWorld = body.getWorldTransform().getBasis();
    const btVector3& omega = body.getAngularVelocity();
    btVector3 spin = omega * toWorld; // into the body's frame
    btVector3 momentum = spin * inertia;
    btVector3 residual = step * spin.cross(momentum);
    btMatrix3x3 skewSpin, skewMomentum;
    spin.getSkewSymmetricMatrix(&skewSpin[0], &skewSpin[1], &skewSpin[2]);
    momentum.getSkewSymmetricMatrix(&skewMomentum[0], &skewMomentum[1], &skewMomentum[2]);
    btMatrix3x3 diagonal(inertia.x(), 0, 0, 0, inertia.y(), 0, 0, 0, inertia.z());
    btMatrix3x3 jacobian = diagonal + (skewSpin * diagonal - skewMomentum) * step;
    btVector3 next = spin - jacobian.solve33(residual);
    return toWorld * next - omega;
}

#if defined(__SSE2__)

// The row's relative velocity change from the bodies' accumulated velocity changes (x, y, z only:
// the fourth lanes carry nothing). A turn row (rolling and spinning friction) has no linear part:
// leaving out its zero terms gives the same sums. Joint rows are not told apart so: their mix of
// kinds would cost more in mispredicted branches than it saves.
template <bool kTurn>
inline float RowVelocity(const btSolverBody& a, const btSolverBody& b, const btSolverConstraint& c) {
    __m128 t;
    if constexpr (kTurn) {
        t = _mm_mul_ps(In(c.m_relpos1CrossNormal), In(a.m_deltaAngularVelocity));
        t = _mm_add_ps(t, _mm_mul_ps(In(c.m_relpos2CrossNormal), In(b.m_deltaAngularVelocity)));
    } else {
        t = _mm_mul_ps(In(c.m_contactNormal1), In(a.m_deltaLinearVelocity));
        t = _mm_add_ps(t, _mm_mul_ps(In(c.m_relpos1CrossNormal), In(a.m_deltaAngularVelocity)));
        t = _mm_add_ps(t, _mm_mul_ps(In(c.m_contactNormal2), In(b.m_deltaLinearVelocity)));
        t = _mm_add_ps(t, _mm_mul_ps(In(c.m_relpos2CrossNormal), In(b.m_deltaAngularVelocity)));
    }
    __m128 s = _mm_add_ss(t, _mm_shuffle_ps(t, t, _MM_SHUFFLE(1, 1, 1, 1)));
    s = _mm_add_ss(s, _mm_movehl_ps(t, t));
    return _mm_cvtss_f32(s);
}

template <bool kTurn>
inline void Apply(btSolverBody& body, const btVector3& normal, const btVector3& angular, float impulse) {
    if (!body.m_originalBody) return;
    __m128 m = _mm_set1_ps(impulse);
    if constexpr (!kTurn) {
        __m128 linear = _mm_mul_ps(_mm_mul_ps(In(normal), In(body.m_invMass)), In(body.m_linearFactor));
        Store(body.m_deltaLinearVelocity, _mm_add_ps(In(body.m_deltaLinearVelocity), _mm_mul_ps(linear, m)));
    }
    __m128 turn = _mm_mul_ps(In(angular), In(body.m_angularFactor));
    Store(body.m_deltaAngularVelocity, _mm_add_ps(In(body.m_deltaAngularVelocity), _mm_mul_ps(turn, m)));
}

// One projected Gauss-Seidel update of a row clamped to [lower, upper]; returns its residual.
template <bool kUpper, bool kTurn = false>
inline __attribute__((always_inline)) btScalar SolveRow(btSolverBody& a, btSolverBody& b,
                                                        const btSolverConstraint& c) {
    float applied = c.m_appliedImpulse;
    float delta = c.m_rhs - applied * c.m_cfm - RowVelocity<kTurn>(a, b, c) * c.m_jacDiagABInv;
    float sum = applied + delta;
    if (sum < c.m_lowerLimit) {
        delta = c.m_lowerLimit - applied;
        c.m_appliedImpulse = c.m_lowerLimit;
    } else if (kUpper && sum > c.m_upperLimit) {
        delta = c.m_upperLimit - applied;
        c.m_appliedImpulse = c.m_upperLimit;
    } else {
        c.m_appliedImpulse = sum;
    }
    Apply<kTurn>(a, c.m_contactNormal1, c.m_angularComponentA, delta);
    Apply<kTurn>(b, c.m_contactNormal2, c.m_angularComponentB, delta);
    return delta * (1.0f / c.m_jacDiagABInv);
}

#else

// The same update without vector code.
template <bool kUpper, bool = false>
inline __attribute__((always_inline)) btScalar SolveRow(btSolverBody& a, btSolverBody& b,
                                                        const btSolverConstraint& c) {
    btScalar delta = c.m_rhs - btScalar(c.m_appliedImpulse) * c.m_cfm;
    delta -= (c.m_contactNormal1.dot(a.internalGetDeltaLinearVelocity()) +
              c.m_relpos1CrossNormal.dot(a.internalGetDeltaAngularVelocity())) *
             c.m_jacDiagABInv;
    delta -= (c.m_contactNormal2.dot(b.internalGetDeltaLinearVelocity()) +
              c.m_relpos2CrossNormal.dot(b.internalGetDeltaAngularVelocity())) *
             c.m_jacDiagABInv;
    btScalar sum = btScalar(c.m_appliedImpulse) + delta;
    if (sum < c.m_lowerLimit) {
        delta = c.m_lowerLimit - c.m_appliedImpulse;
        c.m_appliedImpulse = c.m_lowerLimit;
    } else if (kUpper && sum > c.m_upperLimit) {
        delta = c.m_upperLimit - c.m_appliedImpulse;
        c.m_appliedImpulse = c.m_upperLimit;
    } else {
        c.m_appliedImpulse = sum;
    }
    a.internalApplyImpulse(c.m_contactNormal1 * a.internalGetInvMass(), c.m_angularComponentA, delta);
    b.internalApplyImpulse(c.m_contactNormal2 * b.internalGetInvMass(), c.m_angularComponentB, delta);
    return delta * (1. / c.m_jacDiagABInv);
}

#endif

// One body of a contact manifold as its rows read it, gathered once for all the manifold's
// points, and the velocity change their warm start gives it, kept in lanes until the manifold is
// done. The world's fixed body has no rows' worth of anything: its row parts stay zero.
struct ContactBody {
    btSolverBody& solver;
    bool moves = false; // a dynamic or kinematic body
    Columns inertia;
    float invMass = 0;
    Lanes massLanes{}, linearFactor{}, angularFactor{};
    Lanes spin{};     // the spin the step starts from
    Lanes velocity{}; // and the velocity
    Lanes pushed{};   // that velocity with the step's external impulse
    Lanes turned{};   // and the spin with it
    Lanes deltaLinear{}, deltaAngular{};

    explicit ContactBody(btSolverBody& body) : solver(body) {
        const btRigidBody* rb = body.m_originalBody;
        if (!rb) return;
        moves = true;
        inertia = Columns(rb->getInvInertiaTensorWorld());
        invMass = rb->getInvMass();
        massLanes = In(body.m_invMass);
        linearFactor = In(body.m_linearFactor);
        angularFactor = In(body.m_angularFactor);
        velocity = In(body.m_linearVelocity);
        spin = In(body.m_angularVelocity);
        pushed = velocity + In(body.m_externalForceImpulse);
        turned = spin + In(body.m_externalTorqueImpulse);
        deltaLinear = In(body.m_deltaLinearVelocity);
        deltaAngular = In(body.m_deltaAngularVelocity);
    }
    // The velocity of the body's point at r from the centre of mass.
    Lanes PointVelocity(Lanes linear, Lanes angular, Lanes r) const {
        return moves ? linear + Cross(angular, r) : Lanes{};
    }
    // A warm start's impulse on the body, by its linear and angular parts per unit of impulse.
    void Push(Lanes linear, Lanes angular, float impulse) {
        deltaLinear += linear * impulse * linearFactor;
        deltaAngular += angular * (impulse * angularFactor);
    }
    void Flush() {
        if (!moves) return;
        Store(solver.m_deltaLinearVelocity, deltaLinear);
        Store(solver.m_deltaAngularVelocity, deltaAngular);
    }
};

// What every contact row of a step reads of the solver's settings.
struct ContactSettings {
    float step, invStep, cfm, erp, relaxation, slop, warmFactor, bounceSpeed, splitBelow, frictionErp;
    bool warm, split, twoDirections, velocityDirections, cachedDirections;

    explicit ContactSettings(const btContactSolverInfo& info)
        : step(info.m_timeStep), invStep(btScalar(1) / info.m_timeStep), cfm(info.m_globalCfm),
          erp(info.m_erp2), relaxation(info.m_sor), slop(info.m_linearSlop),
          warmFactor(info.m_warmstartingFactor), bounceSpeed(info.m_restitutionVelocityThreshold),
          splitBelow(info.m_splitImpulsePenetrationThreshold), frictionErp(info.m_frictionERP),
          warm(info.m_solverMode & SOLVER_USE_WARMSTARTING), split(info.m_splitImpulse),
          twoDirections(info.m_solverMode & SOLVER_USE_2_FRICTION_DIRECTIONS),
          velocityDirections(!(info.m_solverMode & SOLVER_DISABLE_VELOCITY_DEPENDENT_FRICTION_DIRECTION)),
          cachedDirections(info.m_solverMode & SOLVER_ENABLE_FRICTION_DIRECTION_CACHING) {
        KL_ASSERT(info.m_timeStep > 0, "the solver runs a step of some length");
    }
};

// One contact point between the manifold's two bodies, with what its rows share.
struct PointRows {
    btManifoldPoint& cp;
    ContactBody& a;
    ContactBody& b;
    int idA, idB, index;
    Lanes r1, r2, normal;
};

void SetIds(btSolverConstraint& row, const PointRows& p) {
    row.m_solverBodyIdA = p.idA;
    row.m_solverBodyIdB = p.idB;
    row.m_frictionIndex = p.index;
    row.m_originalContactPoint = nullptr;
    row.m_appliedImpulse = 0.f;
    row.m_appliedPushImpulse = 0.f;
}

// The contact row: no push into the other body, the velocity along the normal brought to the
// bounce (and the gap closed), and the warm start from last step's impulse.
void ContactRow(btSolverConstraint& row, PointRows& p, const ContactSettings& s) {
    btManifoldPoint& cp = p.cp;
    ContactBody &a = p.a, &b = p.b;
    float cfm = s.cfm, erp = s.erp;
    const int flags = cp.m_contactPointFlags;
    if (flags & (BT_CONTACT_FLAG_HAS_CONTACT_CFM | BT_CONTACT_FLAG_HAS_CONTACT_ERP)) {
        if (flags & BT_CONTACT_FLAG_HAS_CONTACT_CFM) cfm = cp.m_contactCFM;
        if (flags & BT_CONTACT_FLAG_HAS_CONTACT_ERP) erp = cp.m_contactERP;
    } else if (flags & BT_CONTACT_FLAG_CONTACT_STIFFNESS_DAMPING) {
        float denom = s.step * cp.m_combinedContactStiffness1 + cp.m_combinedContactDamping1;
        if (denom < SIMD_EPSILON) denom = SIMD_EPSILON;
        cfm = btScalar(1) / denom;
        erp = (s.step * cp.m_combinedContactStiffness1) / denom;
    }
    cfm *= s.invStep;

    const Lanes n = p.normal;
    Lanes angularA{}, angularB{}, n1{}, t1{}, n2{}, t2{};
    float denomA = 0.f, denomB = 0.f;
    if (a.moves) {
        const Lanes torqueA = Cross(p.r1, n);
        angularA = a.inertia * torqueA * a.angularFactor;
        denomA = a.invMass + Dot(n, Cross(angularA, p.r1));
        n1 = n;
        t1 = torqueA;
    }
    if (b.moves) {
        const Lanes torqueB = Cross(p.r2, n);
        angularB = b.inertia * -torqueB * b.angularFactor;
        denomB = b.invMass + Dot(n, Cross(-angularB, p.r2));
        n2 = -n;
        t2 = -torqueB;
    }
    KL_ASSERT(denomA + denomB + cfm > 0, "a contact row has a dynamic body on one side");
    const float jac = s.relaxation / (denomA + denomB + cfm);
    row.m_solverBodyIdA = p.idA;
    row.m_solverBodyIdB = p.idB;
    row.m_originalContactPoint = &cp;
    StoreParts(row, n1, t1, angularA, n2, t2, angularB);
    row.m_jacDiagABInv = jac;
    row.m_friction = cp.m_combinedFriction;

    float bounce = 0.f;
    if (cp.m_combinedRestitution != 0.f) {
        Lanes v = a.PointVelocity(a.velocity, a.spin, p.r1) - b.PointVelocity(b.velocity, b.spin, p.r2);
        float closing = Dot(n, v);
        if (!(btFabs(closing) < s.bounceSpeed)) bounce = cp.m_combinedRestitution * -closing;
        if (bounce <= 0.f) bounce = 0.f;
    }

    if (s.warm) {
        float impulse = cp.m_appliedImpulse * s.warmFactor;
        row.m_appliedImpulse = impulse;
        if (a.moves) a.Push(n1 * a.massLanes, angularA, impulse);
        if (b.moves) b.Push(-n2 * b.massLanes, -angularB, -impulse);
    } else {
        row.m_appliedImpulse = 0.f;
    }
    row.m_appliedPushImpulse = 0.f;

    // A fixed body's parts and velocities are zero: its sums are +0, as Bullet's 0 for it.
    const Lanes dots = Dot4(n1, a.pushed, t1, a.turned, n2, b.pushed, t2, b.turned);
    float velocity = (dots[0] + dots[1]) + (dots[2] + dots[3]);
    float penetration = cp.getDistance() + s.slop;
    float positional = 0.f, error = bounce - velocity;
    if (penetration > 0) {
        positional = 0;
        error -= penetration * s.invStep;
    } else {
        positional = -penetration * erp * s.invStep;
    }
    float push = positional * jac, speed = error * jac;
    if (!s.split || penetration > s.splitBelow) {
        row.m_rhs = push + speed;
        row.m_rhsPenetration = 0.f;
    } else {
        row.m_rhs = speed;
        row.m_rhsPenetration = push;
    }
    row.m_cfm = cfm * jac;
    row.m_lowerLimit = 0;
    row.m_upperLimit = 1e10f;
}

// A friction row along d, bounded later by the contact's impulse. It starts from no impulse, warm
// start or not: last step's was along last step's direction.
inline __attribute__((always_inline)) void FrictionRow(btSolverConstraint& row, const PointRows& p, Lanes d,
                                                       const ContactSettings& s, float target = 0.f,
                                                       float slip = 0.f) {
    const ContactBody &a = p.a, &b = p.b;
    SetIds(row, p);
    const float friction = p.cp.m_combinedFriction;
    row.m_friction = friction;
    Lanes n1{}, t1{}, angularA{}, n2{}, t2{}, angularB{};
    float denomA = 0.f, denomB = 0.f;
    if (a.moves) {
        n1 = d;
        t1 = Cross(p.r1, n1);
        angularA = a.inertia * t1 * a.angularFactor;
        denomA = a.invMass + Dot(d, Cross(angularA, p.r1));
    }
    if (b.moves) {
        n2 = -d;
        t2 = Cross(p.r2, n2);
        angularB = b.inertia * t2 * b.angularFactor;
        denomB = b.invMass + Dot(d, Cross(-angularB, p.r2));
    }
    StoreParts(row, n1, t1, angularA, n2, t2, angularB);
    KL_ASSERT(denomA + denomB > 0, "a friction row has a dynamic body on one side");
    const float jac = s.relaxation / (denomA + denomB);
    row.m_jacDiagABInv = jac;
    const Lanes dots = Dot4(n1, a.pushed, t1, a.spin, n2, b.pushed, t2, b.spin);
    float speed = (target - ((dots[0] + dots[1]) + (dots[2] + dots[3]))) * jac;
    float push = btScalar(0);
    if (p.cp.m_contactPointFlags & BT_CONTACT_FLAG_FRICTION_ANCHOR) {
        float distance = Dot(In(p.cp.getPositionWorldOnA()) - In(p.cp.getPositionWorldOnB()), d);
        push = (-distance * s.frictionErp / s.step) * jac;
    }
    row.m_rhs = push + speed;
    row.m_rhsPenetration = 0.f;
    row.m_cfm = slip;
    row.m_lowerLimit = -friction;
    row.m_upperLimit = friction;
}

// A rolling or spinning friction row about the axis: it turns the two bodies against each other
// only. The linear parts are zero, so the bodies' velocities add nothing to it.
void TurnRow(btSolverConstraint& row, const PointRows& p, Lanes axis, float friction) {
    const ContactBody &a = p.a, &b = p.b;
    SetIds(row, p);
    row.m_friction = friction;
    const Lanes t1 = -axis, t2 = axis;
    Store(row.m_contactNormal1, Lanes{});
    Store(row.m_contactNormal2, Lanes{-0.f, -0.f, -0.f, 0.f});
    Store(row.m_relpos1CrossNormal, t1);
    Store(row.m_relpos2CrossNormal, t2);
    Lanes turnA{}, turnB{};
    float sum = 0, velocity = 0.f;
    if (a.moves) {
        turnA = a.inertia * t1;
        sum += Dot(turnA, t1);
        velocity = Dot(t1, a.spin);
    }
    if (b.moves) {
        turnB = b.inertia * t2;
        sum += Dot(turnB, t2);
        velocity += Dot(t2, b.spin);
    }
    Store(row.m_angularComponentA, turnA * a.angularFactor);
    Store(row.m_angularComponentB, turnB * b.angularFactor);
    const float jac = btScalar(1.) / sum;
    row.m_jacDiagABInv = jac;
    row.m_rhs = (0.f - velocity) * jac;
    row.m_cfm = 0.f;
    row.m_lowerLimit = -friction;
    row.m_upperLimit = friction;
}

template <class Array> void Grow(Array& a, int n) {
    if (a.capacity() < n) a.reserve(n);
}

// Contacts and friction rows per body kept ready; more only grow the pools as they come.
constexpr int kContactsPerBody = 4;

} // namespace

// As Bullet's, with the body-space gyroscopic step worked as above.
void RowSolver::convertBodies(btCollisionObject** bodies, int numBodies, const btContactSolverInfo& info) {
    if (!mVector) {
        btSequentialImpulseConstraintSolver::convertBodies(bodies, numBodies, info);
        return;
    }
    for (int i = 0; i < numBodies; ++i)
        bodies[i]->setCompanionId(-1);
    m_kinematicBodyUniqueIdToSolverBodyTable.resize(0);
    m_tmpSolverBodyPool.reserve(numBodies + 1);
    m_tmpSolverBodyPool.resizeNoInitialize(0);
    for (int i = 0; i < numBodies; ++i) {
        int id = getOrInitSolverBody(*bodies[i], info.m_timeStep);
        const btRigidBody* body = btRigidBody::upcast(bodies[i]);
        if (!body || !body->getInvMass()) continue;
        btSolverBody& solverBody = m_tmpSolverBodyPool[id];
        int flags = body->getFlags();
        if (flags & BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT) {
            btVector3 force = body->computeGyroscopicForceExplicit(info.m_maxGyroscopicForce);
            solverBody.m_externalTorqueImpulse -= force * body->getInvInertiaTensorWorld() * info.m_timeStep;
        }
        if (flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD)
            solverBody.m_externalTorqueImpulse +=
                body->computeGyroscopicImpulseImplicit_World(info.m_timeStep);
        if (flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)
            solverBody.m_externalTorqueImpulse += GyroscopicImpulse(*body, info.m_timeStep);
    }
}

void RowSolver::Reserve(int bodies, int joints, int jointRows) {
    if (!mVector) return;
    int contacts = bodies * kContactsPerBody;
    Grow(m_tmpSolverBodyPool, bodies + 1);
    Grow(m_tmpSolverContactConstraintPool, contacts);
    Grow(m_tmpSolverContactFrictionConstraintPool, contacts);
    Grow(m_tmpSolverContactRollingFrictionConstraintPool, contacts);
    Grow(m_orderTmpConstraintPool, contacts);
    Grow(m_orderFrictionConstraintPool, contacts);
    Grow(m_tmpSolverNonContactConstraintPool, jointRows);
    Grow(m_orderNonContactConstraintPool, jointRows);
    Grow(m_tmpConstraintSizesPool, joints);
}

#if defined(__SSE2__)

// Bullet's set-up of the joints' rows, computed as Bullet computes them (the same products and
// sums in the same order, so the rows come out bit for bit the same), four lanes at a time and
// without working out each body's inertia products twice; a limb joint's rows are written in
// full straight away, in the same pass that measures it.
void RowSolver::convertJoints(btTypedConstraint** constraints, int numConstraints,
                              const btContactSolverInfo& info) {
    if (!mVector) {
        btSequentialImpulseConstraintSolver::convertJoints(constraints, numConstraints, info);
        return;
    }
    m_tmpConstraintSizesPool.resizeNoInitialize(numConstraints);
    m_tmpSolverNonContactConstraintPool.resizeNoInitialize(0);
    int row = 0;
    for (int i = 0; i < numConstraints; ++i) {
        btTypedConstraint* c = constraints[i];
        c->buildJacobian();
        c->internalSetAppliedImpulse(0);
        btTypedConstraint::btConstraintInfo1& size = m_tmpConstraintSizesPool[i];
        if (btJointFeedback* fb = c->getJointFeedback()) {
            fb->m_appliedForceBodyA.setZero();
            fb->m_appliedTorqueBodyA.setZero();
            fb->m_appliedForceBodyB.setZero();
            fb->m_appliedTorqueBodyB.setZero();
        }
        size.m_numConstraintRows = 0;
        size.nub = 0;
        if (c->isEnabled()) c->getInfo1(&size);
        const int rows = size.m_numConstraintRows;
        if (rows == 0) continue;
        // Grows only while the pool is short (it keeps the rows so far).
        m_tmpSolverNonContactConstraintPool.resizeNoInitialize(row + rows);
        int a = getOrInitSolverBody(c->getRigidBodyA(), info.m_timeStep);
        int b = getOrInitSolverBody(c->getRigidBodyB(), info.m_timeStep);
        ConvertJoint(&m_tmpSolverNonContactConstraintPool[row], c, rows, a, b, info);
        row += rows;
    }
}

void RowSolver::ConvertJoint(btSolverConstraint* rows, btTypedConstraint* c, int count, int idA, int idB,
                             const btContactSolverInfo& info) {
    int iterations =
        c->getOverrideNumSolverIterations() > 0 ? c->getOverrideNumSolverIterations() : info.m_numIterations;
    m_maxOverrideNumSolverIterations = btMax(m_maxOverrideNumSolverIterations, iterations);
    const JointRows::Body a(c->getRigidBodyA(), m_tmpSolverBodyPool[idA]);
    const JointRows::Body b(c->getRigidBodyB(), m_tmpSolverBodyPool[idB]);
    if (c->getConstraintType() == LimbJoint::kType) {
        JointRows out(rows, *c, idA, idB, a, b, iterations, info);
        static_cast<LimbJoint*>(c)->WriteRows(out);
        return;
    }
    for (int j = 0; j < count; ++j) {
        btSolverConstraint& r = rows[j];
        memset(static_cast<void*>(&r), 0, sizeof(btSolverConstraint));
        r.m_lowerLimit = -SIMD_INFINITY;
        r.m_upperLimit = SIMD_INFINITY;
        r.m_solverBodyIdA = idA;
        r.m_solverBodyIdB = idB;
        r.m_overrideNumSolverIterations = iterations;
    }
    btTypedConstraint::btConstraintInfo2 info2;
    info2.fps = 1.f / info.m_timeStep;
    info2.erp = info.m_erp;
    info2.m_J1linearAxis = rows->m_contactNormal1;
    info2.m_J1angularAxis = rows->m_relpos1CrossNormal;
    info2.m_J2linearAxis = rows->m_contactNormal2;
    info2.m_J2angularAxis = rows->m_relpos2CrossNormal;
    info2.rowskip = sizeof(btSolverConstraint) / sizeof(btScalar);
    info2.m_constraintError = &rows->m_rhs;
    rows->m_cfm = info.m_globalCfm;
    info2.m_damping = info.m_damping;
    info2.cfm = &rows->m_cfm;
    info2.m_lowerLimit = &rows->m_lowerLimit;
    info2.m_upperLimit = &rows->m_upperLimit;
    info2.m_numIterations = info.m_numIterations;
    c->getInfo2(&info2);

    const btScalar breaking = c->getBreakingImpulseThreshold();
    const JointRows finish(rows, *c, idA, idB, a, b, iterations, info);
    for (int first = 0; first < count; first += 3) {
        const int n = btMin(3, count - first);
        Lanes linA[3] = {}, turnA[3] = {}, linB[3] = {}, turnB[3] = {}, compA[3], compB[3];
        for (int j = 0; j < n; ++j) {
            const btSolverConstraint& r = rows[first + j];
            linA[j] = In(r.m_contactNormal1), turnA[j] = In(r.m_relpos1CrossNormal);
            linB[j] = In(r.m_contactNormal2), turnB[j] = In(r.m_relpos2CrossNormal);
        }
        JointRows::Sums s;
        finish.Any(linA, turnA, linB, turnB, compA, compB, s);
        for (int j = 0; j < n; ++j) {
            btSolverConstraint& r = rows[first + j];
            if (r.m_upperLimit >= breaking) r.m_upperLimit = breaking;
            if (r.m_lowerLimit <= -breaking) r.m_lowerLimit = -breaking;
            r.m_originalContactPoint = c;
            Store(r.m_angularComponentA, compA[j]);
            Store(r.m_angularComponentB, compB[j]);
            r.m_jacDiagABInv = s.jacInv[j];
            btScalar positional = r.m_rhs * r.m_jacDiagABInv;
            btScalar toStop = (0.f - s.velocity[j] * info2.m_damping) * r.m_jacDiagABInv;
            r.m_rhs = positional + toStop;
            r.m_appliedImpulse = 0.f;
        }
    }
}

#endif

// Bullet's set-up of the contacts' rows, computed as Bullet computes them (the same products and
// sums in the same order, so the rows and the warm start's velocity changes come out the same)
// four lanes at a time, with what each manifold's two bodies give its rows gathered once for
// all its points. Manifolds with anisotropic friction are left to Bullet.
class RowSolver::ContactRows {
public:
    ContactRows(RowSolver& solver, const btContactSolverInfo& info)
        : mSolver(solver), mInfo(info), mSettings(info) {}

    void Convert(btPersistentManifold& manifold) {
        btCollisionObject* objA = const_cast<btCollisionObject*>(manifold.getBody0());
        btCollisionObject* objB = const_cast<btCollisionObject*>(manifold.getBody1());
        constexpr int kAnisotropic =
            btCollisionObject::CF_ANISOTROPIC_FRICTION | btCollisionObject::CF_ANISOTROPIC_ROLLING_FRICTION;
        if (objA->hasAnisotropicFriction(kAnisotropic) || objB->hasAnisotropicFriction(kAnisotropic)) {
            mSolver.convertContact(&manifold, mInfo);
            return;
        }
        const int idA = mSolver.getOrInitSolverBody(*objA, mSettings.step);
        const int idB = mSolver.getOrInitSolverBody(*objB, mSettings.step);
        btSolverBody& bodyA = mSolver.m_tmpSolverBodyPool[idA];
        btSolverBody& bodyB = mSolver.m_tmpSolverBodyPool[idB];
        if (bodyA.m_invMass.fuzzyZero() && bodyB.m_invMass.fuzzyZero()) return;

        ContactBody a(bodyA), b(bodyB);
        const Lanes originA = In(objA->getWorldTransform().getOrigin());
        const Lanes originB = In(objB->getWorldTransform().getOrigin());
        const float reach = manifold.getContactProcessingThreshold();
        const int count = manifold.getNumContacts();
        for (int j = 0; j < count; ++j) {
            btManifoldPoint& cp = manifold.getContactPoint(j);
            if (!(cp.getDistance() <= reach)) continue;
            PointRows p{cp,
                        a,
                        b,
                        idA,
                        idB,
                        mContacts.size(),
                        In(cp.getPositionWorldOnA()) - originA,
                        In(cp.getPositionWorldOnB()) - originB,
                        In(cp.m_normalWorldOnB)};
            btSolverConstraint& contact = mContacts.expandNonInitializing();
            ContactRow(contact, p, mSettings);
            contact.m_frictionIndex = mFriction.size();
            if (cp.m_combinedRollingFriction > 0.f) Rolling(p);
            Friction(p);
        }
        a.Flush();
        b.Flush();
    }

private:
    // Spinning friction about the normal, rolling friction about two axes across it.
    void Rolling(const PointRows& p) {
        btManifoldPoint& cp = p.cp;
        TurnRow(mRolling.expandNonInitializing(), p, p.normal, cp.m_combinedSpinningFriction);
        btVector3 axis0, axis1;
        btPlaneSpace1(cp.m_normalWorldOnB, axis0, axis1);
        const Lanes roll0 = Normalized(In(axis0)), roll1 = Normalized(In(axis1));
        if (btSqrt(Dot(roll0, roll0)) > 0.001f)
            TurnRow(mRolling.expandNonInitializing(), p, roll0, cp.m_combinedRollingFriction);
        if (btSqrt(Dot(roll1, roll1)) > 0.001f)
            TurnRow(mRolling.expandNonInitializing(), p, roll1, cp.m_combinedRollingFriction);
    }

    // The point's friction rows: along its sliding (or, at rest, two directions across the
    // normal) as the solver's mode asks, or along the directions kept from an earlier step.
    void Friction(PointRows& p) {
        btManifoldPoint& cp = p.cp;
        const ContactSettings& s = mSettings;
        const Lanes n = p.normal;
        Lanes first, second{};
        float aim1 = 0.f, aim2 = 0.f, slip = 0.f;
        if (s.cachedDirections && (cp.m_contactPointFlags & BT_CONTACT_FLAG_LATERAL_FRICTION_INITIALIZED)) {
            first = In(cp.m_lateralFrictionDir1);
            second = In(cp.m_lateralFrictionDir2);
            aim1 = cp.m_contactMotion1, aim2 = cp.m_contactMotion2, slip = cp.m_frictionCFM;
        } else {
            const Lanes v = p.a.PointVelocity(p.a.pushed, p.a.turned, p.r1) -
                            p.b.PointVelocity(p.b.pushed, p.b.turned, p.r2);
            first = v - n * Dot(n, v);
            const float slide2 = Dot(first, first);
            if (s.velocityDirections && slide2 > SIMD_EPSILON) {
                first = first * (1.f / btSqrt(slide2));
                Store(cp.m_lateralFrictionDir1, first);
                if (s.twoDirections) {
                    second = Normalized(Cross(first, n));
                    Store(cp.m_lateralFrictionDir2, second);
                }
            } else {
                btPlaneSpace1(cp.m_normalWorldOnB, cp.m_lateralFrictionDir1, cp.m_lateralFrictionDir2);
                first = In(cp.m_lateralFrictionDir1);
                second = In(cp.m_lateralFrictionDir2);
                if (s.twoDirections && !s.velocityDirections)
                    cp.m_contactPointFlags |= BT_CONTACT_FLAG_LATERAL_FRICTION_INITIALIZED;
            }
        }
        FrictionRow(Row(), p, first, s, aim1, slip);
        if (s.twoDirections) FrictionRow(Row(), p, second, s, aim2, slip);
    }

    btSolverConstraint& Row() { return mFriction.expandNonInitializing(); }

    RowSolver& mSolver;
    const btContactSolverInfo& mInfo;
    const ContactSettings mSettings;
    btConstraintArray& mContacts = mSolver.m_tmpSolverContactConstraintPool;
    btConstraintArray& mFriction = mSolver.m_tmpSolverContactFrictionConstraintPool;
    btConstraintArray& mRolling = mSolver.m_tmpSolverContactRollingFrictionConstraintPool;
};

void RowSolver::convertContacts(btPersistentManifold** manifolds, int numManifolds,
                                const btContactSolverInfo& info) {
    if (!mVector) {
        btSequentialImpulseConstraintSolver::convertContacts(manifolds, numManifolds, info);
        return;
    }
    ContactRows rows(*this, info);
    for (int i = 0; i < numManifolds; ++i)
        rows.Convert(*manifolds[i]);
}

// One pass over every row, in Bullet's order: joint rows, contacts, then friction bounded by
// the contact's impulse, then rolling friction bounded by its own cap as well. The rows are
// never shuffled, so each pool is walked as it lies, without Bullet's order lists (which its
// set-up fills with the rows' own places).
btScalar RowSolver::solveSingleIteration(int iteration, btCollisionObject** bodiesIn, int numBodies,
                                         btPersistentManifold** manifolds, int numManifolds,
                                         btTypedConstraint** constraints, int numConstraints,
                                         const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
    if (!mVector) {
        return btSequentialImpulseConstraintSolver::solveSingleIteration(iteration, bodiesIn, numBodies,
                                                                         manifolds, numManifolds, constraints,
                                                                         numConstraints, info, debugDrawer);
    }

    btScalar residual = 0;
    btSolverBody* bodies = m_tmpSolverBodyPool.size() ? &m_tmpSolverBodyPool[0] : nullptr;
    const int joints = m_tmpSolverNonContactConstraintPool.size();
    // Odd passes run the joint rows backwards: a chain hanging from a held body (a rag-doll on
    // the grab handle) passes its weight up to the holder and the holder's pull back down in
    // one pair of passes, where one direction alone needs a pass per link.
    const bool backwards = iteration % 2 == 1;
    for (int k = 0; k < joints; ++k) {
        int j = backwards ? joints - 1 - k : k;
        const btSolverConstraint& c = m_tmpSolverNonContactConstraintPool[j];
        if (iteration >= c.m_overrideNumSolverIterations) continue;
        btScalar r = SolveRow<true>(bodies[c.m_solverBodyIdA], bodies[c.m_solverBodyIdB], c);
        residual = btMax(residual, r * r);
    }
    if (iteration >= info.m_numIterations) return residual;
    // Bullet's pass of joints that solve themselves the old way (solveConstraintObsolete) is left
    // out: none of this engine's joints does.
    const int contacts = m_tmpSolverContactConstraintPool.size();
    for (int j = 0; j < contacts; ++j) {
        const btSolverConstraint& c = m_tmpSolverContactConstraintPool[j];
        btScalar r = SolveRow<false>(bodies[c.m_solverBodyIdA], bodies[c.m_solverBodyIdB], c);
        residual = btMax(residual, r * r);
    }
    const int frictions = m_tmpSolverContactFrictionConstraintPool.size();
    for (int j = 0; j < frictions; ++j) {
        btSolverConstraint& c = m_tmpSolverContactFrictionConstraintPool[j];
        btScalar normal = m_tmpSolverContactConstraintPool[c.m_frictionIndex].m_appliedImpulse;
        if (normal <= 0) continue;
        c.m_lowerLimit = -(c.m_friction * normal);
        c.m_upperLimit = c.m_friction * normal;
        btScalar r = SolveRow<true>(bodies[c.m_solverBodyIdA], bodies[c.m_solverBodyIdB], c);
        residual = btMax(residual, r * r);
    }
    const int rolling = m_tmpSolverContactRollingFrictionConstraintPool.size();
    for (int j = 0; j < rolling; ++j) {
        btSolverConstraint& c = m_tmpSolverContactRollingFrictionConstraintPool[j];
        btScalar normal = m_tmpSolverContactConstraintPool[c.m_frictionIndex].m_appliedImpulse;
        if (normal <= 0) continue;
        btScalar cap = btMin(c.m_friction * normal, c.m_friction);
        c.m_lowerLimit = -cap;
        c.m_upperLimit = cap;
        btScalar r = SolveRow<true, true>(bodies[c.m_solverBodyIdA], bodies[c.m_solverBodyIdB], c);
        residual = btMax(residual, r * r);
    }
    return residual;
}
