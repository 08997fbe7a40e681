// The world solver's own joint set-up against Bullet's, row by row: a limb joint's rows written
// straight into the pool must come out as Bullet's set-up makes them from the joint's getInfo2.
// A small chain stepped by Bullet's own world: a knee and a shoulder swinging into their limits,
// a limb hung from a static anchor (the rows that move it straight), a breakable joint and a weld.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstring>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/physics/internal/LimbJoint.h"
#include "platform/physics/internal/RowSolver.h"

namespace {

// A byte range inside btSolverConstraint, with the name to print when it differs.
struct Field {
    const char* name;
    size_t offset;
    size_t bytes;
};

// One token gives both the printed name and the offset, so the two can't disagree. The size is
// passed by hand because a vector field is compared over three scalars, not its full width.
#define KL_FIELD(f, n)                                                                                       \
    { #f, offsetof(btSolverConstraint, f), n }

// Every field the solver or its write-back reads of a joint row (the vectors' fourth lane aside).
const Field kFields[] = {
    KL_FIELD(m_relpos1CrossNormal, 3 * sizeof(btScalar)),
    KL_FIELD(m_contactNormal1, 3 * sizeof(btScalar)),
    KL_FIELD(m_relpos2CrossNormal, 3 * sizeof(btScalar)),
    KL_FIELD(m_contactNormal2, 3 * sizeof(btScalar)),
    KL_FIELD(m_angularComponentA, 3 * sizeof(btScalar)),
    KL_FIELD(m_angularComponentB, 3 * sizeof(btScalar)),
    KL_FIELD(m_appliedPushImpulse, sizeof(btScalar)),
    KL_FIELD(m_appliedImpulse, sizeof(btScalar)),
    KL_FIELD(m_friction, sizeof(btScalar)),
    KL_FIELD(m_jacDiagABInv, sizeof(btScalar)),
    KL_FIELD(m_rhs, sizeof(btScalar)),
    KL_FIELD(m_cfm, sizeof(btScalar)),
    KL_FIELD(m_lowerLimit, sizeof(btScalar)),
    KL_FIELD(m_upperLimit, sizeof(btScalar)),
    KL_FIELD(m_rhsPenetration, sizeof(btScalar)),
    KL_FIELD(m_originalContactPoint, sizeof(void*)),
    KL_FIELD(m_overrideNumSolverIterations, sizeof(int)),
    KL_FIELD(m_frictionIndex, sizeof(int)),
    KL_FIELD(m_solverBodyIdA, sizeof(int)),
    KL_FIELD(m_solverBodyIdB, sizeof(int)),
};

// Expects p to point at the field already, not at the start of the row. Nine digits are enough to
// tell any two different single-precision values apart.
std::string Show(const unsigned char* p, const Field& f) {
    std::ostringstream out;
    out << std::setprecision(9);
    // Size alone can't tell a scalar from an int or a pointer, so the offset decides: the scalars
    // lie before m_originalContactPoint in Bullet's struct. What follows is printed as bytes.
    if (f.bytes % sizeof(btScalar) == 0 && f.offset < offsetof(btSolverConstraint, m_originalContactPoint)) {
        for (size_t i = 0; i < f.bytes / sizeof(btScalar); ++i) {
            btScalar v;
            // Copied out, since a byte pointer may not be read as a btScalar directly.
            std::memcpy(&v, p + i * sizeof v, sizeof v);
            out << (i ? ", " : "") << v;
        }
        return out.str();
    }
    // Bytes appear in memory order. The width has to be set again for each one because a stream
    // forgets it after every output, and the cast makes the byte print as a number instead of a
    // character.
    for (size_t i = 0; i < f.bytes; ++i)
        out << std::hex << std::setw(2) << std::setfill('0') << int(p[i]);
    return out.str();
}

// The world's solver, but each step it first sets the joints up Bullet's way, keeps the rows,
// fills the pool's memory with a pattern no set-up writes, sets them up its own way and compares.
class CheckedSolver : public RowSolver {
public:
    CheckedSolver() : RowSolver(true) {}

    int step = 0;
    std::vector<std::string> mismatches;
    // What the compared rows covered.
    int rows = 0, lowRows = 0, highRows = 0, lockedRows = 0, heldRows = 0, broken = 0;

protected:
    // Both set-ups get the same constraints and step info, and Bullet's goes first. The solver's
    // own rows are the ones left in the pool, so the scene moves on by them and a difference can
    // carry into later steps.
    void convertJoints(btTypedConstraint** constraints, int numConstraints,
                       const btContactSolverInfo& info) override {
        btSequentialImpulseConstraintSolver::convertJoints(constraints, numConstraints, info);
        // Has to be a copy, because the second set-up writes into the same pool.
        btConstraintArray theirs = m_tmpSolverNonContactConstraintPool;
        // Resizing to the capacity doesn't reallocate, so the fill below covers the very memory
        // the next rows will use, including what lies past Bullet's last row. An empty pool has no
        // first element to take the address of, hence the check.
        const int room = m_tmpSolverNonContactConstraintPool.capacity();
        m_tmpSolverNonContactConstraintPool.resizeNoInitialize(room);
        if (room > 0)
            std::memset(static_cast<void*>(&m_tmpSolverNonContactConstraintPool[0]), 0xA5,
                        sizeof(btSolverConstraint) * room);
        // Drops the size to zero but keeps the memory. A field the own set-up forgets then holds
        // the pattern and shows as a mismatch; without the fill it would still hold Bullet's
        // correct value and pass.
        m_tmpSolverNonContactConstraintPool.resizeNoInitialize(0);
        RowSolver::convertJoints(constraints, numConstraints, info);
        Compare(theirs, m_tmpSolverNonContactConstraintPool);
    }

private:
    void Mismatch(const std::string& what) {
        std::ostringstream out;
        out << "step " << step << ": " << what;
        mismatches.push_back(out.str());
    }

    void Compare(const btConstraintArray& theirs, const btConstraintArray& ours) {
        // With different counts the rows no longer pair up, so one message replaces a flood of
        // field differences.
        if (theirs.size() != ours.size()) {
            Mismatch("rows: " + std::to_string(theirs.size()) + " vs " + std::to_string(ours.size()));
            return;
        }
        for (int r = 0; r < theirs.size(); ++r) {
            for (const Field& f : kFields) {
                const auto* a = reinterpret_cast<const unsigned char*>(&theirs[r]) + f.offset;
                const auto* b = reinterpret_cast<const unsigned char*>(&ours[r]) + f.offset;
                // Compares bits, without tolerance: even 0 against -0 counts as a difference.
                if (std::memcmp(a, b, f.bytes) == 0) continue;
                Mismatch("row " + std::to_string(r) + " " + f.name + ": Bullet " + Show(a, f) + ", ours " +
                         Show(b, f));
            }
            // Coverage is taken from Bullet's rows, so an error in the own ones can't change the
            // counts.
            Count(theirs[r]);
        }
    }

    void Count(const btSolverConstraint& c) {
        ++rows;
        // A row with no linear part for the first body only turns. A zero lower or upper limit
        // lets it push one way only, as at the end of a joint's range, while two infinite limits
        // hold the axis both ways.
        bool angular = c.m_contactNormal1.isZero();
        if (angular && c.m_lowerLimit == 0) ++lowRows;
        if (angular && c.m_upperLimit == 0) ++highRows;
        if (angular && c.m_lowerLimit == -SIMD_INFINITY && c.m_upperLimit == SIMD_INFINITY) ++lockedRows;
        // For joint rows Bullet stores the constraint in this pointer, so the cast holds for the
        // non-contact pool only.
        const btRigidBody& a = static_cast<btTypedConstraint*>(c.m_originalContactPoint)->getRigidBodyA();
        if (!angular && a.getInvMass() == 0) ++heldRows;
        // Counts rows with a finite limit above zero, as a breaking threshold leaves them; the
        // joint need not have broken.
        if (c.m_upperLimit < SIMD_INFINITY && c.m_upperLimit > 0) ++broken;
    }
};

// Bullet's own world around the checked solver.
class JointScene {
public:
    JointScene() {
        world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
        world->setGravity({0, -9.81f, 0});
        world->getSolverInfo().m_numIterations = 6;
        btRigidBody* anchor = Add(0, {0, 2, 0});
        btRigidBody* upper = Add(2, {0.3f, 2, 0});
        btRigidBody* lower = Add(1.5f, {0.6f, 1.7f, 0.1f});
        btRigidBody* hand = Add(0.5f, {0.8f, 1.5f, 0.1f});
        btRigidBody* loose = Add(1, {-0.4f, 2.2f, 0});
        // These starting speeds drive the limbs into their limits. The test requires limit rows,
        // so gentler values could leave it without any.
        upper->setAngularVelocity({4, -3, 6});
        lower->setAngularVelocity({-5, 2, 1});
        hand->setLinearVelocity({0, 3, -2});
        loose->setAngularVelocity({0, 8, -6});
        // A shoulder on the static anchor, a knee (turning about its y axis only), a wrist that
        // breaks under a strong pull, and a limb with a locked twist hung from the anchor.
        Limb(*anchor, *upper, {0.15f, 0, 0}, {-0.15f, 0, 0}, {-0.5f, -0.8f, -0.3f}, {0.5f, 0.8f, 0.6f});
        // Equal limits lock an axis: here x and z are both 0 to 0, and y runs from -2 to 0.1.
        Limb(*upper, *lower, {0.15f, -0.15f, 0}, {-0.15f, 0.15f, -0.1f}, {0, -2, 0}, {0, 0.1f, 0}, 0.35f);
        // The threshold of 4 also caps the impulse of this joint's rows, which is what the broken
        // count looks for.
        Limb(*lower, *hand, {0.1f, -0.1f, 0}, {-0.1f, 0.1f, 0}, {-0.2f, -0.4f, -0.2f}, {0.2f, 0.4f, 0.2f},
             0.8f)
            ->setBreakingImpulseThreshold(4);
        Limb(*anchor, *loose, {-0.2f, 0.1f, 0}, {0.2f, -0.1f, 0}, {0, -0.3f, -0.2f}, {0, 0.3f, 0.2f});
        // The weld closes the chain into a loop through the anchor and puts a joint that is not a
        // LimbJoint among the rows.
        joints.push_back(std::make_unique<btFixedConstraint>(
            *hand, *loose, btTransform::getIdentity(), btTransform(btQuaternion::getIdentity(), {1, 0, 0})));
        world->addConstraint(joints.back().get(), true);
    }

    ~JointScene() {
        // Joints come off first, because Bullet expects no constraint to refer to a body when that
        // body is destroyed.
        for (auto& j : joints)
            world->removeConstraint(j.get());
        // Runs backwards so that the index stays valid while the array shrinks.
        for (int i = world->getNumCollisionObjects() - 1; i >= 0; --i)
            world->removeCollisionObject(world->getCollisionObjectArray()[i]);
    }

    void Step(int n) {
        for (int i = 0; i < n; ++i) {
            solver.step = i;
            for (auto& j : joints)
                if (j->getConstraintType() == LimbJoint::kType)
                    static_cast<LimbJoint&>(*j).SetStepTime(0.02f);
            // With zero substeps Bullet takes the 0.02 as a single step, the same time the limb
            // joints were just given.
            world->stepSimulation(0.02f, 0);
        }
    }

    CheckedSolver solver;

private:
    btRigidBody* Add(float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, &shape, inertia);
        // Each body starts turned by its mass times 0.3 radians, so a mass of 2 gives 0.6 and the
        // anchor stays straight.
        ci.m_startWorldTransform = btTransform(btQuaternion({0, 0, 1}, 0.3f * mass), at);
        bodies.push_back(std::make_unique<btRigidBody>(ci));
        // A sleeping body would take its joints out of the solve, and there would be no rows to
        // compare.
        bodies.back()->setActivationState(DISABLE_DEACTIVATION);
        world->addRigidBody(bodies.back().get(), 0, 0); // joints only, no contacts
        return bodies.back().get();
    }

    btTypedConstraint* Limb(btRigidBody& a, btRigidBody& b, const btVector3& atA, const btVector3& atB,
                            const btVector3& lower, const btVector3& upper, float turn = 0) {
        // The same angle turns one frame about y and the other about x, so any turn but 0 sets the
        // two frames at odds.
        btTransform inA(btQuaternion({0, 1, 0}, turn), atA), inB(btQuaternion({1, 0, 0}, turn), atB);
        joints.push_back(std::make_unique<LimbJoint>(a, b, inA, inB, lower, upper));
        world->addConstraint(joints.back().get(), true);
        return joints.back().get();
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCapsuleShape shape{0.06f, 0.25f};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    // Declared last so that it is destroyed first, while the solver, shape, bodies and joints it
    // points to still exist.
    std::unique_ptr<btDiscreteDynamicsWorld> world;
};

} // namespace

TEST(PhysicsJointRowsTest, LimbRowsAsBulletSetsThemUpFromTheJointsOwnRows) {
    JointScene scene;
    scene.Step(120);
    const CheckedSolver& s = scene.solver;
    // Prints the first 40 differences at most; the check below gives the full number.
    for (size_t i = 0; i < s.mismatches.size() && i < 40; ++i)
        ADD_FAILURE() << s.mismatches[i];
    EXPECT_TRUE(s.mismatches.empty()) << s.mismatches.size() << " mismatches";
    // An empty mismatch list proves little if a kind of row never came up, so each kind must have
    // been seen at least once.
    EXPECT_GT(s.rows, 0);
    EXPECT_GT(s.lowRows, 0);
    EXPECT_GT(s.highRows, 0);
    EXPECT_GT(s.lockedRows, 0);
    EXPECT_GT(s.heldRows, 0);
    EXPECT_GT(s.broken, 0);
}
