#include "platform/physics/internal/JointDamper.h"

#include <cmath>
#include <optional>

#include "platform/physics/internal/Columns.h"
#include "platform/physics/internal/LimbJoint.h"
#include "platform/physics/internal/PhysicsWorld.h"

using namespace simd;

namespace {

// The joint's pivot in world space, where its two bodies meet.
btVector3 PivotOf(btTypedConstraint& c) {
    const btTransform& a = c.getRigidBodyA().getCenterOfMassTransform();
    if (c.getConstraintType() == LimbJoint::kType) return a * static_cast<LimbJoint&>(c).anchorInA();
    if (c.getConstraintType() == HINGE_CONSTRAINT_TYPE)
        return a * static_cast<btHingeConstraint&>(c).getAFrame().getOrigin();
    return a * static_cast<btGeneric6DofSpring2Constraint&>(c).getFrameOffsetA().getOrigin();
}

// One side of a damped joint: a body free to move, the arm from its centre to the pivot.
struct DampedSide {
    btRigidBody& body;
    Lanes arm;
    Columns inertia; // its inverse inertia

    DampedSide(btRigidBody& b, const btVector3& pivot)
        : body(b), arm(In(pivot - b.getCenterOfMassPosition())), inertia(b.getInvInertiaTensorWorld()) {}
    // Adds the side's inverse mass at the pivot, m - [r]x W [r]x, whose column j is
    // W (r x e_j) x r: how the pivot answers a unit impulse there.
    void AddPointMass(Columns& k) const {
        const Lanes& r = arm;
        Lanes ex{0, r[2], -r[1], 0}, ey{-r[2], 0, r[0], 0}, ez{r[1], -r[0], 0, 0};
        float m = body.getInvMass();
        k.c[0] += Cross(inertia * ex, r) + Lanes{m, 0, 0, 0};
        k.c[1] += Cross(inertia * ey, r) + Lanes{0, m, 0, 0};
        k.c[2] += Cross(inertia * ez, r) + Lanes{0, 0, m, 0};
    }
    // A linear impulse at the pivot and an angular one, each body's inertia applied once.
    void Push(Lanes linear, Lanes angular) const {
        Lanes moved = linear * In(body.getLinearFactor());
        body.setLinearVelocity(body.getLinearVelocity() + Out(moved * body.getInvMass()));
        Lanes turn = inertia * (Cross(arm, moved) + angular) * In(body.getAngularFactor());
        body.setAngularVelocity(body.getAngularVelocity() + Out(turn));
    }
};

} // namespace

// Bodies welded to a kinematic or static body (or to the world) this step.
void JointDamper::MarkAnchoredBodies(const std::vector<PhysObject*>& bodies,
                                     const std::vector<std::unique_ptr<PhysJoint>>& joints) {
    for (PhysObject* o : bodies)
        o->anchored = false;
    for (auto& j : joints) {
        if (j->limb || !j->constraint || !j->constraint->isEnabled()) continue;
        bool fixedA = j->a && !j->a->isDynamic;
        bool fixedB = !j->b || !j->b->isDynamic;
        if (fixedA && j->b) j->b->anchored = true;
        if (fixedB && j->a) j->a->anchored = true;
    }
}

// Each limb joint takes a share of its two bodies' spin against each other out, by opposite
// impulses at its pivot, found so that the pivot's two sides keep moving together (a leg swinging
// from the hip slows as a whole, not just its spin about its own middle): an angular impulse
// along the spin and the linear one at the pivot that keeps it together. Impulses between the
// two only: the pair's momentum is kept, and as the spin only drops, no energy is added.
void JointDamper::Damp(const PhysicsSettings& settings, const std::vector<PhysObject*>& bodies,
                       const std::vector<std::unique_ptr<PhysJoint>>& joints, float dt) {
    if (settings.jointDamping <= 0) return;
    const float share = 1.0f - std::exp(-settings.jointDamping * dt);
    MarkAnchoredBodies(bodies, joints);
    for (auto& j : joints) {
        if (!j->limb || !j->constraint || !j->constraint->isEnabled()) continue;
        btTypedConstraint& c = *j->constraint;
        btRigidBody& a = c.getRigidBodyA();
        btRigidBody& b = c.getRigidBodyB();
        // A body welded in place moves as its holder does: the weld takes its share.
        bool movesA = !a.isStaticOrKinematicObject() && a.isActive() && !(j->a && j->a->anchored);
        bool movesB = !b.isStaticOrKinematicObject() && b.isActive() && !(j->b && j->b->anchored);
        if (!movesA && !movesB) continue;
        btVector3 spin = a.getAngularVelocity() - b.getAngularVelocity();
        float rate2 = spin.length2();
        if (rate2 < 1e-6f) continue;
        float rate = btSqrt(rate2);
        btVector3 pivot = PivotOf(c);
        Lanes n = In(spin) / rate;
        // The pivot's two sides as one point: its inverse mass, and how a unit angular impulse
        // +n on b and -n on a moves them apart and turns them.
        Columns k;
        Lanes apart = {}, turns = {};
        std::optional<DampedSide> sa, sb;
        if (movesA) sa.emplace(a, pivot);
        if (movesB) sb.emplace(b, pivot);
        for (const DampedSide* side : {sa ? &*sa : nullptr, sb ? &*sb : nullptr}) {
            if (!side) continue;
            side->AddPointMass(k);
            Lanes turn = side->inertia * n;
            turns += turn;
            apart += Cross(turn, side->arm);
        }
        // The linear impulse per unit angular one that holds the pivot, and the spin the pair
        // then gives up per unit.
        Lanes hold;
        if (!k.Solve(-apart, hold)) continue;
        float give = Dot(n, turns) + Dot(apart, hold);
        if (give < 1e-12f) continue;
        float amount = share * rate / give;
        if (sa) sa->Push(-hold * amount, -n * amount);
        if (sb) sb->Push(hold * amount, n * amount);
    }
}
