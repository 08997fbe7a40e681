#include "platform/physics/internal/RowSolver.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

inline __m128 Lanes(const btVector3& v) {
    return _mm_loadu_ps(static_cast<const btScalar*>(v));
}
inline void Store(btVector3& v, __m128 x) {
    _mm_storeu_ps(static_cast<btScalar*>(v), x);
}

// The row's relative velocity change from the bodies' accumulated velocity changes (x, y, z only:
// the fourth lanes carry nothing).
inline float RowVelocity(const btSolverBody& a, const btSolverBody& b, const btSolverConstraint& c) {
    __m128 t = _mm_mul_ps(Lanes(c.m_contactNormal1), Lanes(a.m_deltaLinearVelocity));
    t = _mm_add_ps(t, _mm_mul_ps(Lanes(c.m_relpos1CrossNormal), Lanes(a.m_deltaAngularVelocity)));
    t = _mm_add_ps(t, _mm_mul_ps(Lanes(c.m_contactNormal2), Lanes(b.m_deltaLinearVelocity)));
    t = _mm_add_ps(t, _mm_mul_ps(Lanes(c.m_relpos2CrossNormal), Lanes(b.m_deltaAngularVelocity)));
    __m128 s = _mm_add_ss(t, _mm_shuffle_ps(t, t, _MM_SHUFFLE(1, 1, 1, 1)));
    s = _mm_add_ss(s, _mm_movehl_ps(t, t));
    return _mm_cvtss_f32(s);
}

inline void Apply(btSolverBody& body, const btVector3& normal, const btVector3& angular, float impulse) {
    if (!body.m_originalBody) return;
    __m128 m = _mm_set1_ps(impulse);
    __m128 linear = _mm_mul_ps(_mm_mul_ps(Lanes(normal), Lanes(body.m_invMass)), Lanes(body.m_linearFactor));
    Store(body.m_deltaLinearVelocity, _mm_add_ps(Lanes(body.m_deltaLinearVelocity), _mm_mul_ps(linear, m)));
    __m128 turn = _mm_mul_ps(Lanes(angular), Lanes(body.m_angularFactor));
    Store(body.m_deltaAngularVelocity, _mm_add_ps(Lanes(body.m_deltaAngularVelocity), _mm_mul_ps(turn, m)));
}

// One projected Gauss-Seidel update of a row clamped to [lower, upper]; returns its residual.
template <bool kUpper>
inline __attribute__((always_inline)) btScalar SolveRow(btSolverBody& a, btSolverBody& b,
                                                        const btSolverConstraint& c) {
    float applied = c.m_appliedImpulse;
    float delta = c.m_rhs - applied * c.m_cfm - RowVelocity(a, b, c) * c.m_jacDiagABInv;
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
    Apply(a, c.m_contactNormal1, c.m_angularComponentA, delta);
    Apply(b, c.m_contactNormal2, c.m_angularComponentB, delta);
    return delta * (1.0f / c.m_jacDiagABInv);
}

#else

// The same update without vector code.
template <bool kUpper>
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

#if defined(__SSE2__)

inline float Dot(__m128 a, __m128 b) {
    __m128 t = _mm_mul_ps(a, b);
    __m128 s = _mm_add_ss(t, _mm_shuffle_ps(t, t, _MM_SHUFFLE(1, 1, 1, 1)));
    s = _mm_add_ss(s, _mm_movehl_ps(t, t));
    return _mm_cvtss_f32(s);
}

// What a joint row needs of one of its bodies, gathered once per joint: the inverse inertia by
// columns (so that a product with it is three lane-wise multiply-adds, summed in the order of
// Bullet's row-by-row products), the inverse mass, the angular factor and the velocities the
// solver starts from.
struct RowBody {
    __m128 inertia[3];
    __m128 invMass, angularFactor, linear, angular;

    RowBody(const btRigidBody& rb, const btSolverBody& sb) {
        const btMatrix3x3& m = rb.getInvInertiaTensorWorld();
        inertia[0] = _mm_setr_ps(m[0].x(), m[1].x(), m[2].x(), 0);
        inertia[1] = _mm_setr_ps(m[0].y(), m[1].y(), m[2].y(), 0);
        inertia[2] = _mm_setr_ps(m[0].z(), m[1].z(), m[2].z(), 0);
        invMass = _mm_set1_ps(rb.getInvMass());
        angularFactor = Lanes(rb.getAngularFactor());
        linear = Lanes(rb.getLinearVelocity());
        angular = Lanes(rb.getAngularVelocity());
        if (sb.m_originalBody) {
            linear = _mm_add_ps(linear, Lanes(sb.m_externalForceImpulse));
            angular = _mm_add_ps(angular, Lanes(sb.m_externalTorqueImpulse));
        }
    }
    __m128 Turn(const btVector3& v) const {
        __m128 t = _mm_mul_ps(inertia[0], _mm_set1_ps(v.x()));
        t = _mm_add_ps(t, _mm_mul_ps(inertia[1], _mm_set1_ps(v.y())));
        return _mm_add_ps(t, _mm_mul_ps(inertia[2], _mm_set1_ps(v.z())));
    }
};

#endif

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
// without working out each body's inertia products twice.
void RowSolver::convertJoints(btTypedConstraint** constraints, int numConstraints,
                              const btContactSolverInfo& info) {
    if (!mVector) {
        btSequentialImpulseConstraintSolver::convertJoints(constraints, numConstraints, info);
        return;
    }
    int total = 0;
    m_tmpConstraintSizesPool.resizeNoInitialize(numConstraints);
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
        total += size.m_numConstraintRows;
    }
    m_tmpSolverNonContactConstraintPool.resizeNoInitialize(total);
    int row = 0;
    for (int i = 0; i < numConstraints; ++i) {
        int rows = m_tmpConstraintSizesPool[i].m_numConstraintRows;
        if (rows == 0) continue;
        btTypedConstraint* c = constraints[i];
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

    const RowBody a(c->getRigidBodyA(), m_tmpSolverBodyPool[idA]);
    const RowBody b(c->getRigidBodyB(), m_tmpSolverBodyPool[idB]);
    const btScalar breaking = c->getBreakingImpulseThreshold();
    for (int j = 0; j < count; ++j) {
        btSolverConstraint& r = rows[j];
        if (r.m_upperLimit >= breaking) r.m_upperLimit = breaking;
        if (r.m_lowerLimit <= -breaking) r.m_lowerLimit = -breaking;
        r.m_originalContactPoint = c;
        __m128 n1 = Lanes(r.m_contactNormal1), n2 = Lanes(r.m_contactNormal2);
        __m128 t1 = Lanes(r.m_relpos1CrossNormal), t2 = Lanes(r.m_relpos2CrossNormal);
        __m128 turnA = a.Turn(r.m_relpos1CrossNormal);
        __m128 turnB = b.Turn(r.m_relpos2CrossNormal);
        Store(r.m_angularComponentA, _mm_mul_ps(turnA, a.angularFactor));
        Store(r.m_angularComponentB, _mm_mul_ps(turnB, b.angularFactor));
        btScalar sum = Dot(_mm_mul_ps(n1, a.invMass), n1);
        sum += Dot(turnA, t1);
        sum += Dot(_mm_mul_ps(n2, b.invMass), n2);
        sum += Dot(turnB, t2);
        r.m_jacDiagABInv = btFabs(sum) > SIMD_EPSILON ? 1.f / sum : 0.f;
        btScalar velocity = Dot(n1, a.linear) + Dot(t1, a.angular);
        velocity += Dot(n2, b.linear) + Dot(t2, b.angular);
        btScalar positional = r.m_rhs * r.m_jacDiagABInv;
        btScalar toStop = (0.f - velocity * info2.m_damping) * r.m_jacDiagABInv;
        r.m_rhs = positional + toStop;
        r.m_appliedImpulse = 0.f;
    }
}

#endif

// One pass over every row, in Bullet's order: joint rows, contacts, then friction bounded by
// the contact's impulse, then rolling friction bounded by its own cap as well.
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
        const btSolverConstraint& c = m_tmpSolverNonContactConstraintPool[m_orderNonContactConstraintPool[j]];
        if (iteration >= c.m_overrideNumSolverIterations) continue;
        btScalar r = SolveRow<true>(bodies[c.m_solverBodyIdA], bodies[c.m_solverBodyIdB], c);
        residual = btMax(residual, r * r);
    }
    if (iteration >= info.m_numIterations) return residual;
    for (int j = 0; j < numConstraints; ++j) {
        btTypedConstraint* tc = constraints[j];
        if (!tc->isEnabled()) continue;
        int a = getOrInitSolverBody(tc->getRigidBodyA(), info.m_timeStep);
        int b = getOrInitSolverBody(tc->getRigidBodyB(), info.m_timeStep);
        tc->solveConstraintObsolete(m_tmpSolverBodyPool[a], m_tmpSolverBodyPool[b], info.m_timeStep);
    }
    bodies = m_tmpSolverBodyPool.size() ? &m_tmpSolverBodyPool[0] : nullptr;
    const int contacts = m_tmpSolverContactConstraintPool.size();
    for (int j = 0; j < contacts; ++j) {
        const btSolverConstraint& c = m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[j]];
        btScalar r = SolveRow<false>(bodies[c.m_solverBodyIdA], bodies[c.m_solverBodyIdB], c);
        residual = btMax(residual, r * r);
    }
    const int frictions = m_tmpSolverContactFrictionConstraintPool.size();
    for (int j = 0; j < frictions; ++j) {
        btSolverConstraint& c = m_tmpSolverContactFrictionConstraintPool[m_orderFrictionConstraintPool[j]];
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
        btScalar r = SolveRow<true>(bodies[c.m_solverBodyIdA], bodies[c.m_solverBodyIdB], c);
        residual = btMax(residual, r * r);
    }
    return residual;
}
