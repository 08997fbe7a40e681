// The world solver's own contact set-up against Bullet's, row by row, on a small scene stepped by
// Bullet's own world: boxes and capsules resting, stacked, sliding, bouncing and rolling, a
// kinematic platform carrying a box and a capsule, rolling friction on.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cctype>
#include <cstddef>
#include <cstring>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/physics/internal/RowSolver.h"

namespace {

// A field of a solver row: its name, where it is and how many floats (or bytes) it takes.
struct Field {
    const char* name;
    size_t offset;
    // For a vector this is three scalars, so the comparison stops short of the fourth lane.
    size_t bytes;
    // Affects just how a difference is printed; the comparison itself is by raw bytes in both
    // cases.
    bool floats;
};

#define KL_VECTOR_FIELD(f)                                                                                   \
    { #f, offsetof(btSolverConstraint, f), 3 * sizeof(btScalar), true }
// The size is one scalar and not the size of the member, because the applied impulses are
// SIMD-wide types in Bullet's SSE builds and just their first lane carries the value.
#define KL_FLOAT_FIELD(f)                                                                                    \
    { #f, offsetof(btSolverConstraint, f), sizeof(btScalar), true }
// Takes the member's own size and is printed as hex. The pointer to the contact point can be
// compared this way because both set-ups work on the same manifolds, with the points written back
// in place.
#define KL_PLAIN_FIELD(f)                                                                                    \
    { #f, offsetof(btSolverConstraint, f), sizeof(btSolverConstraint::f), false }

// Every field a contact, friction or rolling row's set-up writes (the vectors' unused fourth
// lane aside). Bullet leaves a rolling row's split-impulse rhs as the pool's memory had it.
const Field kFields[] = {
    KL_VECTOR_FIELD(m_relpos1CrossNormal),
    KL_VECTOR_FIELD(m_contactNormal1),
    KL_VECTOR_FIELD(m_relpos2CrossNormal),
    KL_VECTOR_FIELD(m_contactNormal2),
    KL_VECTOR_FIELD(m_angularComponentA),
    KL_VECTOR_FIELD(m_angularComponentB),
    KL_FLOAT_FIELD(m_appliedPushImpulse),
    KL_FLOAT_FIELD(m_appliedImpulse),
    KL_FLOAT_FIELD(m_friction),
    KL_FLOAT_FIELD(m_jacDiagABInv),
    KL_FLOAT_FIELD(m_rhs),
    KL_FLOAT_FIELD(m_cfm),
    KL_FLOAT_FIELD(m_lowerLimit),
    KL_FLOAT_FIELD(m_upperLimit),
    KL_FLOAT_FIELD(m_rhsPenetration),
    KL_PLAIN_FIELD(m_originalContactPoint),
    KL_PLAIN_FIELD(m_frictionIndex),
    KL_PLAIN_FIELD(m_solverBodyIdA),
    KL_PLAIN_FIELD(m_solverBodyIdB),
};

// Nine significant digits tell any two different floats apart, so a difference in the last bit
// still shows in the message: 0.1f prints as 0.100000001.
std::string Show(const void* p, const Field& f) {
    std::ostringstream out;
    out << std::setprecision(9);
    if (!f.floats) {
        const auto* b = static_cast<const unsigned char*>(p);
        // The bytes come out in memory order, so on a little-endian machine a four-byte index of 1
        // reads 01000000. The width has to be set again for each byte, since a stream forgets it
        // after one output.
        for (size_t i = 0; i < f.bytes; ++i)
            out << std::hex << std::setw(2) << std::setfill('0') << int(b[i]);
        return out.str();
    }
    const auto* v = static_cast<const btScalar*>(p);
    for (size_t i = 0; i < f.bytes / sizeof(btScalar); ++i)
        out << (i ? ", " : "") << v[i];
    return out.str();
}

// Exact bits, with no tolerance: 0.0 and -0.0 count as different, and a NaN matches a NaN of the
// same bits.
bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(&a, &b, 3 * sizeof(btScalar)) == 0;
}

// What a contact set-up leaves behind: its rows, the velocity changes of the warm start and the
// friction directions and flags it writes into the points.
struct SetUp {
    // These are copies of the pools, so they outlast the refilling of the pools by the second
    // set-up.
    btConstraintArray contacts, friction, rolling;
    // Indexed like the solver's body pool, one entry for each solver body.
    std::vector<btVector3> linear, angular;
    // Flattened manifold by manifold, in the order Points() walks them.
    std::vector<btManifoldPoint> points;
};

// How the solver is asked to work, and whether the points carry their own softness, friction
// anchors and conveyor motion.
struct SolverCase {
    const char* name;
    // The complete set of SOLVER_ flags: it replaces the world's default mode and is not added to
    // it.
    int mode;
    bool splitImpulse;
    bool pointSettings;
    bool softened; // slop, a global cfm and under-relaxation; one body with anisotropic friction
};

// The last case leaves out SOLVER_USE_WARMSTARTING, which is why the test asks for warm-started
// rows just where the mode has that flag.
const SolverCase kCases[] = {
    {"as the tuned world", SOLVER_USE_WARMSTARTING | SOLVER_SIMD, true, false, false},
    {"two friction directions", SOLVER_USE_WARMSTARTING | SOLVER_SIMD | SOLVER_USE_2_FRICTION_DIRECTIONS,
     true, false, false},
    {"fixed friction directions kept, point settings",
     SOLVER_USE_WARMSTARTING | SOLVER_SIMD | SOLVER_USE_2_FRICTION_DIRECTIONS |
         SOLVER_DISABLE_VELOCITY_DEPENDENT_FRICTION_DIRECTION | SOLVER_ENABLE_FRICTION_DIRECTION_CACHING |
         SOLVER_USE_ARTICULATED_WARMSTARTING,
     true, true, false},
    {"no warm start or split impulse, softened",
     SOLVER_SIMD | SOLVER_DISABLE_VELOCITY_DEPENDENT_FRICTION_DIRECTION, false, true, true},
};

// The world's solver, but each step it first sets the contacts up Bullet's way, keeps what that
// wrote, puts the solver and the points back as they were (its rows' memory filled with a
// pattern no set-up writes) and sets them up its own way, and compares the two.
class CheckedSolver : public RowSolver {
public:
    CheckedSolver() : RowSolver(true) {}

    bool pointSettings = false;
    // Set by ContactScene::Step before each step; it serves to label the mismatches.
    int step = 0;
    // Differences are gathered here and not raised at once, so one run lists them all and the test
    // reports them after the last step.
    std::vector<std::string> mismatches;
    // What the compared rows covered.
    int contacts = 0, friction = 0, rolling = 0, warmStarted = 0, kinematic = 0, bouncing = 0,
        fixedSecond = 0;
    // Not owned. It is compared by address to recognise contacts with the platform, so the scene
    // must set it before the first step.
    const btCollisionObject* platform = nullptr;

protected:
    void convertContacts(btPersistentManifold** manifolds, int numManifolds,
                         const btContactSolverInfo& info) override {
        // Has to come before the points are saved below: both set-ups then start from the same
        // settings, and putting the points back does not lose them.
        if (pointSettings) GivePointSettings(manifolds, numManifolds);
        CountBouncing(manifolds, numManifolds, info);
        std::vector<btManifoldPoint> points = Points(manifolds, numManifolds);
        // Rows left from earlier would be copied by Take() as if this set-up had made them, and
        // would upset the row-by-row pairing.
        if (m_tmpSolverContactConstraintPool.size() || m_tmpSolverContactFrictionConstraintPool.size() ||
            m_tmpSolverContactRollingFrictionConstraintPool.size())
            Mismatch("contact set-up started with rows in the pools");
        // The pool can grow during Bullet's pass, so the count is kept to tell the bodies that
        // have a saved state from those added later.
        const int bodies = m_tmpSolverBodyPool.size();
        std::vector<btSolverBody> before(bodies);
        for (int i = 0; i < bodies; ++i)
            before[i] = m_tmpSolverBodyPool[i];

        // The qualified name bypasses RowSolver's override and runs Bullet's set-up on this same
        // solver's pools. Its result must be taken before anything is put back.
        btSequentialImpulseConstraintSolver::convertContacts(manifolds, numManifolds, info);
        SetUp theirs = Take(manifolds, numManifolds);

        // k runs through the saved points in the order Points() stored them; this relies on the
        // set-up leaving the number of contacts in each manifold unchanged.
        int k = 0;
        for (int i = 0; i < numManifolds; ++i)
            for (int j = 0; j < manifolds[i]->getNumContacts(); ++j)
                manifolds[i]->getContactPoint(j) = points[k++];
        for (int i = 0; i < m_tmpSolverBodyPool.size(); ++i) {
            btSolverBody& b = m_tmpSolverBodyPool[i];
            if (i < bodies) {
                b = before[i];
                continue;
            }
            // A body added during Bullet's pass has no earlier copy. It stays in the pool and just
            // loses the velocity changes the warm start put into it; otherwise the second pass
            // would add its own on top and count them twice.
            b.m_deltaLinearVelocity.setZero();
            b.m_deltaAngularVelocity.setZero();
        }
        // Without this, a field that the second set-up forgets to write would still hold Bullet's
        // value from the first and pass as equal.
        Poison(m_tmpSolverContactConstraintPool);
        Poison(m_tmpSolverContactFrictionConstraintPool);
        Poison(m_tmpSolverContactRollingFrictionConstraintPool);

        // This pass comes last, so its rows and velocity changes are the ones the rest of the step
        // solves with.
        RowSolver::convertContacts(manifolds, numManifolds, info);
        Compare(theirs, Take(manifolds, numManifolds));
    }

private:
    static std::vector<btManifoldPoint> Points(btPersistentManifold** manifolds, int n) {
        std::vector<btManifoldPoint> out;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < manifolds[i]->getNumContacts(); ++j)
                out.push_back(manifolds[i]->getContactPoint(j));
        return out;
    }

    SetUp Take(btPersistentManifold** manifolds, int n) const {
        SetUp s;
        s.contacts = m_tmpSolverContactConstraintPool;
        s.friction = m_tmpSolverContactFrictionConstraintPool;
        s.rolling = m_tmpSolverContactRollingFrictionConstraintPool;
        for (int i = 0; i < m_tmpSolverBodyPool.size(); ++i) {
            s.linear.push_back(m_tmpSolverBodyPool[i].m_deltaLinearVelocity);
            s.angular.push_back(m_tmpSolverBodyPool[i].m_deltaAngularVelocity);
        }
        s.points = Points(manifolds, n);
        return s;
    }

    // Fills the whole capacity and not just the rows in use, then sets the size back to zero while
    // keeping the memory. Rows handed out afterwards without initialisation therefore start with
    // the pattern.
    static void Poison(btConstraintArray& pool) {
        const int room = pool.capacity();
        pool.resizeNoInitialize(room);
        // An array with no capacity has no first element to take the address of.
        if (room > 0) std::memset(static_cast<void*>(&pool[0]), 0xA5, sizeof(btSolverConstraint) * room);
        pool.resizeNoInitialize(0);
    }

    // Each point in turn gets its own cfm and erp, a stiffness and damping, or a friction anchor;
    // every point a conveyor motion and friction cfm for friction directions kept from before.
    static void GivePointSettings(btPersistentManifold** manifolds, int n) {
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < manifolds[i]->getNumContacts(); ++j) {
                btManifoldPoint& cp = manifolds[i]->getContactPoint(j);
                // The flags are rewritten at each set-up, so the mark that a point's friction
                // directions are already set must be carried over; otherwise the solver would work
                // them out anew and the path that reuses kept directions would not run.
                const int keep = cp.m_contactPointFlags & BT_CONTACT_FLAG_LATERAL_FRICTION_INITIALIZED;
                // Four points of manifold 0 get cases 0, 1, 2 and 3, while manifold 1 starts at
                // case 1, so even pairs with a single point differ in kind. A point may change
                // kind when its index does; assigning the flags whole clears the former kind.
                switch ((i + j) % 4) {
                case 1:
                    cp.m_contactPointFlags =
                        keep | BT_CONTACT_FLAG_HAS_CONTACT_CFM | BT_CONTACT_FLAG_HAS_CONTACT_ERP;
                    // Bullet stores cfm and erp in the same memory as stiffness and damping, so a
                    // point can carry one pair or the other, and its flags say how to read them.
                    cp.m_contactCFM = 0.003f;
                    cp.m_contactERP = 0.35f;
                    break;
                case 2:
                    cp.m_contactPointFlags = keep | BT_CONTACT_FLAG_CONTACT_STIFFNESS_DAMPING;
                    // Bullet turns these into an erp of dt * k / (dt * k + d): at a step of 0.02
                    // that is 600 / 670, about 0.896.
                    cp.m_combinedContactStiffness1 = 3e4f;
                    cp.m_combinedContactDamping1 = 70;
                    break;
                case 3:
                    cp.m_contactPointFlags = keep | BT_CONTACT_FLAG_FRICTION_ANCHOR;
                    break;
                default:
                    cp.m_contactPointFlags = keep;
                }
                cp.m_contactMotion1 = 0.2f;
                cp.m_contactMotion2 = -0.1f;
                cp.m_frictionCFM = 0.002f;
            }
        }
    }

    // Points closing fast enough to bounce.
    void CountBouncing(btPersistentManifold** manifolds, int n, const btContactSolverInfo& info) {
        // Velocity of the body at a world position. The body's origin is subtracted because Bullet
        // wants an offset from the centre of mass; an object that is no rigid body counts as
        // still.
        auto velocity = [](const btCollisionObject* o, const btVector3& at) {
            const btRigidBody* rb = btRigidBody::upcast(o);
            return rb ? rb->getVelocityInLocalPoint(at - rb->getWorldTransform().getOrigin())
                      : btVector3(0, 0, 0);
        };
        for (int i = 0; i < n; ++i) {
            const btPersistentManifold& m = *manifolds[i];
            for (int j = 0; j < m.getNumContacts(); ++j) {
                const btManifoldPoint& cp = m.getContactPoint(j);
                btVector3 v = velocity(m.getBody0(), cp.getPositionWorldOnA()) -
                              velocity(m.getBody1(), cp.getPositionWorldOnB());
                // The normal points from the second body towards the first, so a negative value
                // means the two are approaching.
                float closing = cp.m_normalWorldOnB.dot(v);
                // Bullet multiplies the two restitutions: the bouncing box on the floor gives 0.8
                // * 0.5 = 0.4, while a body left at the default of 0 gives 0 and is not counted.
                if (cp.m_combinedRestitution > 0 && closing < -info.m_restitutionVelocityThreshold)
                    ++bouncing;
            }
        }
    }

    void Mismatch(const std::string& what) {
        std::ostringstream out;
        out << "step " << step << ": " << what;
        mismatches.push_back(out.str());
    }

    void ComparePool(const char* pool, const btConstraintArray& theirs, const btConstraintArray& ours,
                     bool rollingRows) {
        // With different counts the rows no longer pair up, and indexing could run past the
        // shorter array, so just the counts are reported.
        if (theirs.size() != ours.size()) {
            Mismatch(std::string(pool) + " rows: " + std::to_string(theirs.size()) + " vs " +
                     std::to_string(ours.size()));
            return;
        }
        // Rows are paired by index, so the same rows in another order also count as a mismatch.
        for (int r = 0; r < theirs.size(); ++r) {
            for (const Field& f : kFields) {
                // The offset identifies the field. Bullet does not write this one in a rolling
                // row, so its bytes would be leftovers compared with the fill pattern.
                if (rollingRows && f.offset == offsetof(btSolverConstraint, m_rhsPenetration)) continue;
                const auto* a = reinterpret_cast<const unsigned char*>(&theirs[r]) + f.offset;
                const auto* b = reinterpret_cast<const unsigned char*>(&ours[r]) + f.offset;
                if (std::memcmp(a, b, f.bytes) == 0) continue;
                Mismatch(std::string(pool) + " row " + std::to_string(r) + " " + f.name + ": Bullet " +
                         Show(a, f) + ", ours " + Show(b, f));
            }
        }
    }

    void Compare(const SetUp& theirs, const SetUp& ours) {
        ComparePool("contact", theirs.contacts, ours.contacts, false);
        ComparePool("friction", theirs.friction, ours.friction, false);
        ComparePool("rolling", theirs.rolling, ours.rolling, true);
        for (size_t i = 0; i < theirs.linear.size(); ++i) {
            if (!SameBits(theirs.linear[i], ours.linear[i]) || !SameBits(theirs.angular[i], ours.angular[i]))
                Mismatch("warm-start velocity change of solver body " + std::to_string(i));
        }
        // The directions and flags live on in the manifold and can be reused by a later step, so a
        // difference here would spread beyond the current one.
        for (size_t i = 0; i < theirs.points.size(); ++i) {
            const btManifoldPoint &a = theirs.points[i], &b = ours.points[i];
            if (!SameBits(a.m_lateralFrictionDir1, b.m_lateralFrictionDir1) ||
                !SameBits(a.m_lateralFrictionDir2, b.m_lateralFrictionDir2) ||
                a.m_contactPointFlags != b.m_contactPointFlags)
                Mismatch("friction directions or flags of point " + std::to_string(i));
        }
        contacts += theirs.contacts.size();
        friction += theirs.friction.size();
        rolling += theirs.rolling.size();
        for (int i = 0; i < theirs.contacts.size(); ++i) {
            const btSolverConstraint& c = theirs.contacts[i];
            // Straight after the set-up nothing has been solved yet, so a non-zero impulse can
            // come just from the warm start.
            if (c.m_appliedImpulse != 0) ++warmStarted;
            const btSolverBody& a = m_tmpSolverBodyPool[c.m_solverBodyIdA];
            const btSolverBody& b = m_tmpSolverBodyPool[c.m_solverBodyIdB];
            if (a.m_originalBody == platform || b.m_originalBody == platform) ++kinematic;
            // Bullet's solver body for fixed objects has no rigid body behind it, which marks a
            // static second body.
            if (!b.m_originalBody) ++fixedSecond;
        }
    }
};

// Bullet's own world around the checked solver, and the scene's bodies.
class ContactScene {
public:
    explicit ContactScene(const SolverCase& c) {
        world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
        world->setGravity({0, -9.81f, 0});
        btContactSolverInfo& info = world->getSolverInfo();
        info.m_numIterations = 4;
        info.m_solverMode = c.mode;
        info.m_splitImpulse = c.splitImpulse;
        solver.pointSettings = c.pointSettings;
        if (c.softened) {
            info.m_linearSlop = 0.002f;
            info.m_globalCfm = 1e-4f;
            info.m_sor = 0.9f;
        }

        // The floor's top is at y = 0. The bodies' order of creation matters, as it decides which
        // comes first in a pair.
        Add(new btBoxShape({10, 0.5f, 10}), 0, {0, -0.5f, 0})->setRestitution(0.5f);
        // Half a side of 0.25 at a height of 0.245 sinks the box 0.005 into the floor, so there is
        // contact from the first step. The box on top overlaps it equally: 0.69 - 0.2 = 0.49
        // against a top at 0.495.
        Add(Box(0.25f), 2, {0, 0.245f, 0});                                   // resting
        Add(Box(0.2f), 1, {0.05f, 0.69f, 0}, btQuaternion({0, 1, 0}, 0.35f)); // stacked on it
        btRigidBody* sliding = Add(Box(0.2f), 1.5f, {2, 0.2f, 0}, btQuaternion({0, 1, 0}, 0.2f));
        sliding->setLinearVelocity({3, 0, 1});
        // Factors that differ by axis make a set-up that skips them, or mixes up the axes, show in
        // the rows.
        sliding->setLinearFactor({1, 0.9f, 0.8f});
        sliding->setAngularFactor({0.7f, 1, 0.9f});
        if (c.softened) sliding->setAnisotropicFriction({1, 0.5f, 0.8f});
        btRigidBody* bouncing = Add(Box(0.15f), 1, {-2, 0.5f, 0}, btQuaternion({1, 0, 1}, 0.3f));
        bouncing->setLinearVelocity({0, -4, 0});
        bouncing->setRestitution(0.8f);
        btRigidBody* rolling = Round(Add(new btCapsuleShapeX(0.1f, 0.6f), 1, {0, 0.1f, 2}));
        rolling->setLinearVelocity({0.5f, 0, 0});
        rolling->setAngularVelocity({0, 0, -5});
        rolling->setAngularFactor({0.9f, 1, 0.8f});
        btRigidBody* spinning = Round(Add(new btCapsuleShape(0.1f, 0.4f), 0.8f, {-1, 0.3f, 2}));
        spinning->setAngularVelocity({0.2f, 6, 0});
        // A platform carried along and turning, with a capsule and a box on it (made before it and
        // after it, so that it is the second body of one pair and the first of the other).
        btRigidBody* carried = Round(
            Add(new btCapsuleShapeX(0.08f, 0.5f), 0.6f, {4.4f, 0.58f, -2.6f}, btQuaternion({0, 1, 0}, 0.5f)));
        carried->setAngularFactor({0.8f, 0.9f, 1});
        // Its top is at 0.4 + 0.1 = 0.5, where the capsule of radius 0.08 at height 0.58 just
        // touches it.
        platform = Add(new btBoxShape({1, 0.1f, 1}), 0, {4, 0.4f, -3}, btQuaternion::getIdentity(), true);
        solver.platform = platform;
        Add(Box(0.2f), 1, {4, 0.695f, -3});
        // A wall in the sliding box's way, made last: the fixed body comes second in its pair.
        Add(new btBoxShape({0.1f, 0.3f, 1.5f}), 0, {2.6f, 0.3f, 0.3f});
    }

    ~ContactScene() {
        // Goes from the end because Bullet fills the gap of a removed object with the last one,
        // which would make a forward loop skip objects.
        for (int i = world->getNumCollisionObjects() - 1; i >= 0; --i)
            world->removeCollisionObject(world->getCollisionObjectArray()[i]);
    }

    void Step(int n) {
        const float dt = 0.02f;
        for (int i = 0; i < n; ++i) {
            // A kinematic body is moved by hand before the step, and Bullet derives its velocity
            // from the change of pose. Each step shifts it by 0.01 and turns it by 0.006 radians.
            btTransform pose = platform->getWorldTransform();
            pose.setOrigin(pose.getOrigin() + btVector3(0.5f, 0, 0) * dt);
            pose.setRotation(pose.getRotation() * btQuaternion({0, 1, 0}, 0.3f * dt));
            platform->setWorldTransform(pose);
            solver.step = i;
            // With zero substeps allowed, Bullet takes exactly one step of dt and does not divide
            // or accumulate time, so the step number matches the loop.
            world->stepSimulation(dt, 0);
        }
    }

    CheckedSolver solver;

private:
    static btCollisionShape* Box(float half) { return new btBoxShape({half, half, half}); }

    // Takes ownership of the shape. A mass of 0 keeps the inertia at zero and makes the body
    // static, or kinematic if asked for.
    btRigidBody* Add(btCollisionShape* shape, float mass, const btVector3& at,
                     const btQuaternion& turn = btQuaternion::getIdentity(), bool kinematic = false) {
        shapes.emplace_back(shape);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
        ci.m_startWorldTransform = btTransform(turn, at);
        ci.m_friction = 0.6f;
        bodies.push_back(std::make_unique<btRigidBody>(ci));
        // Must be done before the body joins the world, which picks the collision group and mask
        // from these flags.
        if (kinematic) {
            bodies.back()->setCollisionFlags(bodies.back()->getCollisionFlags() |
                                             btCollisionObject::CF_KINEMATIC_OBJECT);
            bodies.back()->setActivationState(DISABLE_DEACTIVATION);
        }
        world->addRigidBody(bodies.back().get());
        return bodies.back().get();
    }

    // Round bodies carry rolling and spinning friction, as in the game's world.
    static btRigidBody* Round(btRigidBody* body) {
        body->setRollingFriction(0.06f);
        body->setSpinningFriction(0.06f);
        return body;
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    // Declared after the objects it points to, so it is destroyed before them; the public solver
    // comes earlier still.
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btRigidBody* platform = nullptr;
};

class PhysicsContactRowsTest : public ::testing::TestWithParam<SolverCase> {};

TEST_P(PhysicsContactRowsTest, RowsAsBulletSetsThemUp) {
    const SolverCase& c = GetParam();
    ContactScene scene(c);
    scene.Step(25);
    const CheckedSolver& s = scene.solver;
    // Fails once for each difference. The counts checked below make sure that the comparison did
    // cover each kind of contact and did not pass for lack of rows.
    for (const std::string& m : s.mismatches)
        ADD_FAILURE() << m;
    EXPECT_GT(s.contacts, 0);
    // Each contact has at least one friction row, and two where the mode asks for two directions.
    EXPECT_GE(s.friction, s.contacts);
    EXPECT_GT(s.rolling, 0);
    EXPECT_GT(s.kinematic, 0);
    EXPECT_GT(s.fixedSecond, 0);
    EXPECT_GT(s.bouncing, 0);
    if (c.mode & SOLVER_USE_WARMSTARTING) {
        EXPECT_GT(s.warmStarted, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PhysicsContactRowsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SolverCase>& info) {
                             std::string name;
                             // GoogleTest accepts just letters, digits and underscores in a name,
                             // so "as the tuned world" becomes as_the_tuned_world. The cast is
                             // needed because isalnum is undefined for negative values.
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

} // namespace
