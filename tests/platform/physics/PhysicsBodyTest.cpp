#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsTestScene.h"
#include "support/TestEngine.h"

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

} // namespace

using PhysicsBodyTest = EngineTest;

TEST_F(PhysicsBodyTest, ForceModesChangeVelocityAsTheirUnitsSay) {
    struct Case {
        ForceMode mode;
        Vector3 expected; // velocity after one 0.02 s step of a 2 kg body pushed with (10, 0, 4)
    } cases[] = {
        {ForceMode::Impulse, {5, 0, 2}},
        {ForceMode::VelocityChange, {10, 0, 4}},
        {ForceMode::Force, {0.1f, 0, 0.04f}},
        {ForceMode::Acceleration, {0.2f, 0, 0.08f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.mode));
        GameObject* go = MakeBox("Crate", {0, 5, 0}, {0.5f, 0.5f, 0.5f});
        Rigidbody* rb = MakeBody(go, 2, false);
        rb->SetAngularDrag(0);
        rb->AddForce({10, 0, 4}, c.mode);
        Steps(1);
        ExpectNear(rb->velocity(), c.expected, 1e-4f);
        Object::Destroy(go);
        Engine::Get().Frame();
    }
}

TEST_F(PhysicsBodyTest, KickedBodyFliesAlongTheImpulseAndWritesItsTransform) {
    MakeFloor();
    GameObject* go = MakeBox("Crate", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody* rb = MakeBody(go, 2);
    Vector3 kick = Vector3{3, 2, 1}.normalized() * 20;
    rb->AddForce(kick, ForceMode::Impulse);
    Steps(10);
    Vector3 moved = go->transform()->position() - Vector3{0, 0.25f, 0};
    Vector3 flat{moved.x, 0, moved.z};
    EXPECT_GT(moved.y, 0.5f);
    EXPECT_GT(Vector3::Dot(flat.normalized(), Vector3{3, 0, 1}.normalized()), 0.999f);
    ExpectNear(rb->position(), go->transform()->position(), 1e-5f);
}

TEST_F(PhysicsBodyTest, DroppedBodyLandsAndSleepsUntilWokenOrPushed) {
    MakeFloor();
    GameObject* go = MakeBox("Crate", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody* rb = MakeBody(go, 2);
    Steps(150);
    EXPECT_NEAR(go->transform()->position().y, 0.25f, 0.02f);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(Physics::AwakeBodyCount(), 0);
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    rb->AddForce({0, 0, 4}, ForceMode::VelocityChange);
    EXPECT_FALSE(rb->IsSleeping());
    Steps(5);
    EXPECT_GT(go->transform()->position().z, 0.2f);
}

// Sleep counts only while touching: a body drifting slower than the sleep thresholds, with
// nothing under it, keeps moving instead of freezing in the air.
TEST_F(PhysicsBodyTest, SlowBodyInFlightNeverFallsAsleep) {
    GameObject* go = MakeBox("Crate", {0, 3, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody* rb = MakeBody(go, 2, false);
    rb->SetVelocity({0.2f, 0, 0});
    Steps(100);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_NEAR(go->transform()->position().x, 0.4f, 0.05f);
}

// A kicked crate stops tumbling and sleeps soon after landing; a ball kicked the same way
// keeps rolling (only bodies that cannot roll lose spin on contact).
TEST_F(PhysicsBodyTest, KickedCrateSettlesWhileABallRollsOn) {
    MakeFloor();
    Rigidbody* crate = MakeBody(MakeBox("Crate", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}), 2);
    GameObject* ballObject = GameObject::Create("Ball");
    ballObject->transform()->SetPosition({0, 0.25f, 5});
    ballObject->AddComponent<SphereCollider>()->SetRadius(0.25f);
    Rigidbody* ball = MakeBody(ballObject, 1);
    for (Rigidbody* rb : {crate, ball})
        rb->AddForce({5, 2, 0}, ForceMode::VelocityChange);
    Steps(50);
    EXPECT_GT(ball->velocity().magnitude(), 1.5f);
    EXPECT_GT(ball->angularVelocity().magnitude(), 6.0f);
    Steps(50);
    EXPECT_TRUE(crate->IsSleeping());
    EXPECT_GT(ball->position().x, crate->position().x + 1);
}

// A crate let go tilted on one edge falls back flat before it sleeps: settling must not slow
// a tip-over until it freezes half-way.
TEST_F(PhysicsBodyTest, TiltedCrateFallsFlatBeforeItSleeps) {
    MakeFloor();
    for (float tilt : {8.0f, 15.0f, 30.0f}) {
        SCOPED_TRACE(tilt);
        GameObject* go = MakeBox("Crate", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
        float rad = tilt * 0.017453292f;
        go->transform()->SetPositionAndRotation({0, 0.25f * (std::cos(rad) + std::sin(rad)) + 0.002f, 0},
                                                Quaternion::Euler(0, 0, tilt));
        Rigidbody* rb = MakeBody(go, 2);
        Steps(100);
        EXPECT_TRUE(rb->IsSleeping());
        EXPECT_NEAR(go->transform()->position().y, 0.25f, 0.01f);
        Object::Destroy(go);
        Engine::Get().Frame();
    }
}

TEST_F(PhysicsBodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    MakeFloor();
    GameObject* pusher = MakeBox("Pusher", {-2, 0.5f, 0}, {0.5f, 1, 2});
    MakeBody(pusher)->SetIsKinematic(true);
    GameObject* crate = MakeBox("Crate", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    MakeBody(crate);
    for (int i = 0; i < 60; ++i) {
        pusher->transform()->SetPosition({-2 + 0.05f * static_cast<float>(i), 0.5f, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 0.95f, 1e-5f); // the body never moved it
    EXPECT_GT(crate->transform()->position().x, 1.1f);
}

TEST_F(PhysicsBodyTest, TeleportingADynamicBodyMovesItAndKeepsItsVelocity) {
    GameObject* go = MakeBox("Crate", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody* rb = MakeBody(go, 1, false);
    rb->SetVelocity({1, 0, 0});
    Steps(1);
    go->transform()->SetPosition({10, 3, 0});
    ExpectNear(rb->velocity(), {1, 0, 0}, 1e-5f);
    Steps(1);
    ExpectNear(go->transform()->position(), {10.02f, 3, 0}, 1e-4f);
}

TEST_F(PhysicsBodyTest, ChildCollidersFormOneBodyAroundTheirCentreOfMass) {
    GameObject* root = GameObject::Create("Dumbbell");
    Rigidbody* rb = MakeBody(root, 2, false);
    for (float x : {-1.0f, 1.0f}) {
        GameObject* end = GameObject::Create(x < 0 ? "Left" : "Right", root->transform());
        end->transform()->SetLocalPosition({x, 0, 0});
        end->AddComponent<SphereCollider>()->SetRadius(0.25f);
    }
    root->transform()->Find("Left")->gameObject()->GetComponent<SphereCollider>()->SetRadius(0.5f);
    EXPECT_EQ(Physics::BodyCount(), 1);
    auto* left = root->transform()->Find("Left")->gameObject()->GetComponent<SphereCollider>();
    EXPECT_EQ(left->attachedRigidbody(), rb);
    // Eight times the volume on the left: the centre of mass sits at -7/9.
    EXPECT_NEAR(rb->worldCenterOfMass().x, -7.0f / 9.0f, 1e-3f);
    rb->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    Steps(10);
    EXPECT_GT(std::fabs(rb->angularVelocity().y), 0.1f);
}

TEST_F(PhysicsBodyTest, ExplosionPushesAwayWithFalloffAndLift) {
    struct Case {
        const char* name;
        Vector3 at;
        float upwards;
        bool moves;
    } cases[] = {
        {"near", {2, 0, 0}, 0, true},
        {"beyond the radius", {12, 0, 0}, 0, false},
        {"lifted", {2, 0, 0}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = MakeBox("Crate", c.at, {0.5f, 0.5f, 0.5f});
        Rigidbody* rb = MakeBody(go, 1, false);
        rb->AddExplosionForce(10, {0, 0, 0}, 10, c.upwards, ForceMode::Impulse);
        Vector3 v = rb->velocity();
        if (!c.moves) {
            EXPECT_EQ(v.magnitude(), 0);
        } else {
            // 1.75 m from the centre to the near face: 82.5% of the force.
            EXPECT_NEAR(v.magnitude(), 10 * (1 - 1.75f / 10), 1e-3f);
            EXPECT_GT(v.x, 0);
            EXPECT_EQ(v.y > 0.1f, c.upwards > 0);
        }
        Object::Destroy(go);
        Engine::Get().Frame();
    }
}

TEST_F(PhysicsBodyTest, ClosestPointOfEachShape) {
    GameObject* go = GameObject::Create("Shapes");
    go->transform()->SetPosition({1, 0, 0});
    go->transform()->SetLocalScale({2, 2, 2});
    auto* box = go->AddComponent<BoxCollider>();
    auto* sphere = go->AddComponent<SphereCollider>();
    auto* capsule = go->AddComponent<CapsuleCollider>();
    struct Case {
        Collider* c;
        Vector3 query, expected;
    } cases[] = {
        {box, {5, 0.5f, 0}, {2, 0.5f, 0}},
        {box, {1.2f, 0.2f, 0}, {1.2f, 0.2f, 0}}, // inside: the point itself
        {sphere, {1, 5, 0}, {1, 1, 0}},
        {capsule, {1, 9, 0}, {1, 2, 0}},
        {capsule, {4, 0.5f, 0}, {2, 0.5f, 0}},
    };
    for (const Case& c : cases)
        ExpectNear(c.c->ClosestPoint(c.query), c.expected, 1e-5f);
}

TEST_F(PhysicsBodyTest, FixedStepRunsInTheFrameLoopAndFollowsTheStepLength) {
    GameObject* go = MakeBox("Crate", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody* rb = MakeBody(go, 1, false);
    rb->SetVelocity({1, 0, 0});
    Engine::Get().RunFrames(30); // one second of game time
    EXPECT_NEAR(go->transform()->position().x, 1.0f, 0.021f);
    Time::timeScale = 0.1f;
    Time::fixedDeltaTime = 0.002f; // bullet time: the step shrinks with the clock
    Engine::Get().RunFrames(30);
    EXPECT_NEAR(go->transform()->position().x, 1.1f, 0.021f);
}

TEST_F(PhysicsBodyTest, FixedJointWeldsBodiesUntilItBreaks) {
    struct Case {
        float breakForce;
        bool holds;
    } cases[] = {{std::numeric_limits<float>::infinity(), true}, {5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.breakForce);
        GameObject* a = MakeBox("A", {0, 5, 0}, {0.5f, 0.5f, 0.5f});
        GameObject* b = MakeBox("B", {0.5f, 5, 0}, {0.5f, 0.5f, 0.5f});
        Rigidbody* ra = MakeBody(a, 1, false);
        MakeBody(b, 1, false);
        auto* joint = b->AddComponent<FixedJoint>();
        joint->connectedBody = ra;
        joint->breakForce = c.breakForce;
        Ref<FixedJoint> ref(joint);
        ra->AddForce({0, 0, 10}, ForceMode::VelocityChange);
        Steps(25);
        Engine::Get().Frame(); // a broken joint's component goes at the end of the frame
        Vector3 gap = b->transform()->position() - a->transform()->position();
        // Welded, the pair turns as one (the push was off its centre) at a constant spacing.
        EXPECT_EQ(std::fabs(gap.magnitude() - 0.5f) < 0.05f, c.holds) << gap.magnitude();
        EXPECT_EQ(static_cast<bool>(ref), c.holds);
        Object::Destroy(a);
        Object::Destroy(b);
        Engine::Get().Frame();
    }
}

// A flat bar tumbling free turns its spin about as its own shape makes it (the gyroscopic step),
// the same in the game's solver as in Bullet's own.
TEST_F(PhysicsBodyTest, TumblingBarTurnsItsSpinAsBulletsOwnSolverDoes) {
    auto spinAfter = [](bool vector) {
        PhysicsSettings s = PhysicsSettings::Tuned();
        s.vectorSolver = vector;
        Physics::SetSettings(s);
        GameObject* bar = MakeBox("Bar", {0, 5, 0}, {1.2f, 0.1f, 0.4f});
        bar->transform()->SetEulerAngles({20, 30, 10});
        Rigidbody* body = MakeBody(bar, 2, false);
        body->SetAngularDrag(0);
        Engine::Get().Frame();
        body->SetAngularVelocity({6, 0.3f, 0.2f});
        Steps(40);
        Vector3 spin = body->angularVelocity();
        Object::Destroy(bar);
        Engine::Get().Frame();
        return spin;
    };
    Vector3 bullet = spinAfter(false);
    Vector3 ours = spinAfter(true);
    // The spin has moved well off its starting axis, and both solvers agree to rounding.
    EXPECT_GT(std::abs(bullet.y) + std::abs(bullet.z), 1.0f);
    ExpectNear(ours, bullet, 1e-3f);
}
