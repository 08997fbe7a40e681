#include "platform/physics/internal/RowSolver.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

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

template <class Array> void Grow(Array& a, int n) {
    if (a.capacity() < n) a.reserve(n);
}

// Contacts and friction rows per body kept ready; more only grow the pools as they come.
constexpr int kContactsPerBody = 4;

} // namespace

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
