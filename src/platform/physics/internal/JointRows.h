#pragma once
// A joint's rows written straight into the solver's pool: every field once (no clearing first),
// and finished as the solver finishes the rows a joint's getInfo2 fills in: the same products and
// sums in the same order, so the rows come out bit for bit the same. What the rows need of the
// joint's two bodies is gathered once for all of them, and a few rows' sums are worked out at
// once, a lane each.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/internal/Columns.h"

class JointRows {
public:
    // What a row needs of one of the joint's bodies: its inverse inertia by columns (a product
    // with it is then three lane-wise multiply-adds, summed in the order of the library's
    // row-by-row products), its inverse mass, angular factor and the velocities the solver
    // starts from.
    struct Body {
        Columns inertia;
        Lanes invMass, angularFactor, linear, angular;

        Body(const btRigidBody& rb, const btSolverBody& sb)
            : inertia(rb.getInvInertiaTensorWorld()), invMass(Splat(rb.getInvMass())),
              angularFactor(In(rb.getAngularFactor())), linear(In(rb.getLinearVelocity())),
              angular(In(rb.getAngularVelocity())) {
            if (!sb.m_originalBody) return;
            linear = linear + In(sb.m_externalForceImpulse);
            angular = angular + In(sb.m_externalTorqueImpulse);
        }
    };

    // Up to four rows' sums, a lane per row: the inverse of the effective mass, and the relative
    // velocity along the row.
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
    void Turning(const Lanes axes[3], Lanes compA[3], Lanes compB[3], Sums& out) const {
        Lanes jA[3], jB[3], neg[3];
        for (int i = 0; i < 3; ++i) {
            neg[i] = -axes[i];
            jA[i] = mA.inertia * axes[i];
            jB[i] = mB.inertia * neg[i];
            compA[i] = jA[i] * mA.angularFactor;
            compB[i] = jB[i] * mB.angularFactor;
        }
        const Lanes z{};
        // With no linear parts, their terms of the sums are zero: +0 for the mass term, and
        // the velocity term's zero leaves the sum as it is wherever it matters.
        Lanes turnA = Dot4(jA[0], axes[0], jA[1], axes[1], jA[2], axes[2], z, z);
        Lanes turnB = Dot4(jB[0], neg[0], jB[1], neg[1], jB[2], neg[2], z, z);
        Finish((z + turnA) + turnB,
               Dot4(axes[0], mA.angular, axes[1], mA.angular, axes[2], mA.angular, z, z) +
                   Dot4(neg[0], mB.angular, neg[1], mB.angular, neg[2], mB.angular, z, z),
               out);
    }

    // Rows that move A along each axis and B against it, turning A by turnA and B by turnB.
    void Moving(const Lanes axes[3], const Lanes turnA[3], const Lanes turnB[3], Lanes compA[3],
                Lanes compB[3], Sums& out) const {
        Lanes neg[3], jA[3], jB[3], movedA[3], movedB[3];
        for (int i = 0; i < 3; ++i) {
            neg[i] = -axes[i];
            jA[i] = mA.inertia * turnA[i];
            jB[i] = mB.inertia * turnB[i];
            compA[i] = jA[i] * mA.angularFactor;
            compB[i] = jB[i] * mB.angularFactor;
            movedA[i] = axes[i] * mA.invMass;
            movedB[i] = neg[i] * mB.invMass;
        }
        const Lanes z{};
        Lanes sum = Dot4(movedA[0], axes[0], movedA[1], axes[1], movedA[2], axes[2], z, z) +
                    Dot4(jA[0], turnA[0], jA[1], turnA[1], jA[2], turnA[2], z, z);
        sum = sum + Dot4(movedB[0], neg[0], movedB[1], neg[1], movedB[2], neg[2], z, z);
        sum = sum + Dot4(jB[0], turnB[0], jB[1], turnB[1], jB[2], turnB[2], z, z);
        const Lanes &la = mA.linear, &lb = mB.linear, &wa = mA.angular, &wb = mB.angular;
        Lanes first = Dot4(axes[0], la, axes[1], la, axes[2], la, z, z) +
                      Dot4(turnA[0], wa, turnA[1], wa, turnA[2], wa, z, z);
        Lanes second = Dot4(neg[0], lb, neg[1], lb, neg[2], lb, z, z) +
                       Dot4(turnB[0], wb, turnB[1], wb, turnB[2], wb, z, z);
        Finish(sum, first + second, out);
    }

    // The next row: its linear parts (zero for a turning row), angular parts and their
    // components, its sums, the error to close (the constraint error of getInfo2) and its
    // impulse's range.
    void Add(Lanes linA, Lanes turnA, Lanes linB, Lanes turnB, Lanes compA, Lanes compB, float jacInv,
             float velocity, float error, float lower, float upper) {
        btSolverConstraint& r = *mNext++;
        Store(r.m_relpos1CrossNormal, turnA);
        Store(r.m_contactNormal1, linA);
        Store(r.m_relpos2CrossNormal, turnB);
        Store(r.m_contactNormal2, linB);
        Store(r.m_angularComponentA, compA);
        Store(r.m_angularComponentB, compB);
        r.m_appliedPushImpulse = 0.f;
        r.m_appliedImpulse = 0.f;
        r.m_friction = 0.f;
        r.m_jacDiagABInv = jacInv;
        btScalar positional = error * jacInv;
        btScalar toStop = (0.f - velocity * mDamping) * jacInv;
        r.m_rhs = positional + toStop;
        r.m_cfm = mCfm;
        r.m_lowerLimit = lower <= -mBreaking ? -mBreaking : lower;
        r.m_upperLimit = upper >= mBreaking ? mBreaking : upper;
        r.m_rhsPenetration = 0.f;
        r.m_originalContactPoint = &mJoint;
        r.m_overrideNumSolverIterations = mIterations;
        r.m_frictionIndex = 0;
        r.m_solverBodyIdA = mIdA;
        r.m_solverBodyIdB = mIdB;
    }

    const float fps, erp;

private:
    static Lanes Splat(float v) { return Lanes{v, v, v, v}; }

    // The inverse effective masses from the sums (none where the sum is too small) and the
    // velocities, a lane per row.
    static void Finish(Lanes sum, Lanes velocity, Sums& out) {
        Lanes inv = Splat(1.f) / sum;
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
