#pragma once
// A joint's rows written straight into the solver's pool: every field once (no clearing first),
// and finished as the solver finishes the rows a joint's getInfo2 fills in: the same products and
// sums in the same order, so the rows come out bit for bit the same. What the rows need of the
// joint's two bodies is gathered once for all of them, and a few rows' sums are worked out at
// once, a lane each.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/internal/Columns.h"

// A row's directions and its bodies' angular components, for A (linear, turning, component)
// and for B.
inline void StoreParts(btSolverConstraint& r, simd::Lanes linA, simd::Lanes turnA, simd::Lanes compA,
                       simd::Lanes linB, simd::Lanes turnB, simd::Lanes compB) {
    simd::Store(r.m_contactNormal1, linA);
    simd::Store(r.m_relpos1CrossNormal, turnA);
    simd::Store(r.m_angularComponentA, compA);
    simd::Store(r.m_contactNormal2, linB);
    simd::Store(r.m_relpos2CrossNormal, turnB);
    simd::Store(r.m_angularComponentB, compB);
}

class JointRows {
public:
    // Three vectors by their coordinates: the x of each, a lane each, then the y and the z.
    struct Triple {
        simd::Lanes x, y, z;

        static Triple Of(const simd::Lanes v[3]) {
            Triple t{v[0], v[1], v[2]};
            simd::Lanes w{};
            Transpose(t.x, t.y, t.z, w);
            return t;
        }
        void To(simd::Lanes v[3]) const {
            simd::Lanes a = x, b = y, c = z, d{};
            Transpose(a, b, c, d);
            v[0] = a, v[1] = b, v[2] = c;
        }
        Triple operator-() const { return {-x, -y, -z}; }
        Triple operator*(const simd::Lanes s[3]) const { return {x * s[0], y * s[1], z * s[2]}; }
        // Each vector's dot product with the one given by its coordinates, summed in the order
        // of Dot.
        simd::Lanes Dot(const simd::Lanes w[3]) const { return (x * w[0] + y * w[1]) + z * w[2]; }
        simd::Lanes Dot(const Triple& o) const { return (x * o.x + y * o.y) + z * o.z; }
    };

    // What a row needs of one of the joint's bodies, each number in all four lanes: its inverse
    // inertia (a product with it is then the library's row-by-row one, three vectors at once),
    // its inverse mass, angular factor and the velocities the solver starts from.
    struct Body {
        simd::Lanes inertia[3][3];
        simd::Lanes invMass;
        simd::Lanes angularFactor[3], linear[3], angular[3];

        Body(const btRigidBody& rb, const btSolverBody& sb) {
            const btMatrix3x3& m = rb.getInvInertiaTensorWorld();
            for (int i = 0; i < 3; ++i)
                Spread(simd::In(m[i]), inertia[i]);
            invMass = Splat(rb.getInvMass());
            simd::Lanes v = simd::In(rb.getLinearVelocity()), w = simd::In(rb.getAngularVelocity());
            if (sb.m_originalBody) {
                v = v + simd::In(sb.m_externalForceImpulse);
                w = w + simd::In(sb.m_externalTorqueImpulse);
            }
            Spread(simd::In(rb.getAngularFactor()), angularFactor);
            Spread(v, linear);
            Spread(w, angular);
        }
        // The inverse inertia times each of three vectors.
        Triple Turn(const Triple& v) const {
            auto row = [&](const simd::Lanes* m) { return (m[0] * v.x + m[1] * v.y) + m[2] * v.z; };
            return {row(inertia[0]), row(inertia[1]), row(inertia[2])};
        }
    };

    // Three rows' sums, a lane per row (the fourth lane carries nothing): the inverse of the
    // effective mass, and the relative velocity along the row.
    struct Sums {
        float jacInv[4];
        float velocity[4];
    };

    // The rows of constraint c, for the solver bodies idA and idB.
    JointRows(btSolverConstraint* rows, btTypedConstraint& c, int idA, int idB, const Body& a, const Body& b,
              int iterations, const btContactSolverInfo& info)
        : fps(1.f / info.m_timeStep), erp(info.m_erp), mNext(rows), mJoint(c), mA(a), mB(b),
          mBreaking(c.getBreakingImpulseThreshold()), mDamping(info.m_damping), mCfm(info.m_globalCfm),
          mIdA(idA), mIdB(idB), mIterations(iterations) {}

    // Rows that turn A about each axis and B the other way (no linear parts): the angular
    // components of each (for A, then for B) and their sums.
    __attribute__((always_inline)) void Turning(const simd::Lanes axes[3], simd::Lanes compA[3],
                                                simd::Lanes compB[3], Sums& out) const {
        // Negated before the sums, not after: a sum that comes to zero keeps the sign it has in
        // the library's.
        const Triple n = Triple::Of(axes), neg = -n;
        const Triple jA = mA.Turn(n), jB = mB.Turn(neg);
        (jA * mA.angularFactor).To(compA);
        (jB * mB.angularFactor).To(compB);
        // With no linear parts, their terms of the sums are zero: +0 for the mass terms, and
        // the velocity terms' zero leaves the sum as it is wherever it matters.
        const simd::Lanes z{};
        simd::Lanes sum = (z + jA.Dot(n)) + jB.Dot(neg);
        Finish(sum, n.Dot(mA.angular) + neg.Dot(mB.angular), out);
    }

    // Rows that move A along each axis and B against it, turning A by turnA and B by turnB.
    // B's linear part is -n: its mass term is that of n, as products keep their sign exactly.
    __attribute__((always_inline)) void Moving(const simd::Lanes axes[3], const simd::Lanes turnA[3],
                                               const simd::Lanes turnB[3], simd::Lanes compA[3],
                                               simd::Lanes compB[3], Sums& out) const {
        const simd::Lanes against[3] = {-axes[0], -axes[1], -axes[2]};
        Any(axes, turnA, against, turnB, compA, compB, out);
    }

    // Rows of any make, three at once: their linear and angular parts for A and for B.
    __attribute__((always_inline)) void Any(const simd::Lanes linA[3], const simd::Lanes turnA[3],
                                            const simd::Lanes linB[3], const simd::Lanes turnB[3],
                                            simd::Lanes compA[3], simd::Lanes compB[3], Sums& out) const {
        const Triple nA = Triple::Of(linA), tA = Triple::Of(turnA), nB = Triple::Of(linB),
                     tB = Triple::Of(turnB);
        const Triple jA = mA.Turn(tA), jB = mB.Turn(tB);
        (jA * mA.angularFactor).To(compA);
        (jB * mB.angularFactor).To(compB);
        const simd::Lanes mnA[3] = {nA.x * mA.invMass, nA.y * mA.invMass, nA.z * mA.invMass};
        const simd::Lanes mnB[3] = {nB.x * mB.invMass, nB.y * mB.invMass, nB.z * mB.invMass};
        simd::Lanes sum = nA.Dot(mnA) + jA.Dot(tA);
        sum = sum + nB.Dot(mnB);
        sum = sum + jB.Dot(tB);
        simd::Lanes first = nA.Dot(mA.linear) + tA.Dot(mA.angular);
        simd::Lanes second = nB.Dot(mB.linear) + tB.Dot(mB.angular);
        Finish(sum, first + second, out);
    }

    // The next row: its linear parts (zero for a turning row), angular parts and their
    // components, its sums, the error to close (the constraint error of getInfo2) and its
    // impulse's range.
    __attribute__((always_inline)) void Add(simd::Lanes linA, simd::Lanes turnA, simd::Lanes linB,
                                            simd::Lanes turnB, simd::Lanes compA, simd::Lanes compB,
                                            float jacInv, float velocity, float error, float lower,
                                            float upper) {
        btSolverConstraint& r = *mNext++;
        StoreParts(r, linA, turnA, compA, linB, turnB, compB);
        r.m_appliedPushImpulse = 0.f;
        r.m_appliedImpulse = 0.f;
        r.m_friction = 0.f;
        r.m_jacDiagABInv = jacInv;
        btScalar positional = error * jacInv;
        btScalar toStop = (0.f - velocity * mDamping) * jacInv;
        r.m_rhs = positional + toStop;
        r.m_cfm = mCfm;
        r.m_lowerLimit = btMax(lower, -mBreaking);
        r.m_upperLimit = btMin(upper, mBreaking);
        r.m_rhsPenetration = 0.f;
        r.m_originalContactPoint = &mJoint;
        r.m_overrideNumSolverIterations = mIterations;
        r.m_frictionIndex = 0;
        r.m_solverBodyIdA = mIdA;
        r.m_solverBodyIdB = mIdB;
    }

    const float fps, erp;

private:
    static simd::Lanes Splat(float v) { return simd::Lanes{v, v, v, v}; }
    // Each of v's first three lanes in all four.
    static void Spread(simd::Lanes v, simd::Lanes out[3]) {
#if defined(__SSE__)
        out[0] = _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 0, 0, 0));
        out[1] = _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1));
        out[2] = _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 2, 2, 2));
#else
        for (int i = 0; i < 3; ++i)
            out[i] = Splat(v[i]);
#endif
    }
    static void Transpose(simd::Lanes& a, simd::Lanes& b, simd::Lanes& c, simd::Lanes& d) {
#if defined(__SSE__)
        _MM_TRANSPOSE4_PS(a, b, c, d);
#else
        simd::Lanes r[4] = {a, b, c, d}, t[4];
        for (int i = 0; i < 4; ++i)
            t[i] = simd::Lanes{r[0][i], r[1][i], r[2][i], r[3][i]};
        a = t[0], b = t[1], c = t[2], d = t[3];
#endif
    }

    // The inverse effective masses from the sums (none where the sum is too small) and the
    // velocities, a lane per row.
    static void Finish(simd::Lanes sum, simd::Lanes velocity, Sums& out) {
        simd::Lanes inv = Splat(1.f) / sum;
        for (int i = 0; i < 4; ++i) {
            out.jacInv[i] = btFabs(sum[i]) > SIMD_EPSILON ? inv[i] : 0.f;
            out.velocity[i] = velocity[i];
        }
    }

    btSolverConstraint* mNext;
    btTypedConstraint& mJoint;
    const Body& mA;
    const Body& mB;
    float mBreaking, mDamping, mCfm;
    int mIdA, mIdB, mIterations;
};
