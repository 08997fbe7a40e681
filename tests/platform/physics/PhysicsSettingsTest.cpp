#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsTestScene.h"
#include "support/TestEngine.h"

namespace {

using PhysicsSettingsTest = EngineTest;

// One setting's effect: a scene built and stepped in the tuned world, then again with the
// setting changed; the measure moves by at least `shift` (up when positive, down when negative).
struct Effect {
    const char* name;
    std::function<void(PhysicsSettings&)> change;
    std::function<float()> run; // builds the scene, steps it, returns the measure
    float shift;
};

float Measure(const Effect& e, bool changed) {
    PhysicsSettings s = PhysicsSettings::Tuned();
    if (changed) e.change(s);
    Physics::SetSettings(s);
    return e.run();
}

// Steps until the body sleeps: when it does (s; 6 when not within that).
float SleepTime(const Rigidbody& rb) {
    for (int i = 0; i < 300; ++i) {
        Steps(1);
        if (rb.IsSleeping()) return static_cast<float>(i) * 0.02f;
    }
    return 6.0f;
}

Rigidbody* Ball(const Vector3& at, float radius) {
    GameObject* go = GameObject::Create("Ball");
    go->transform()->SetPosition(at);
    go->AddComponent<SphereCollider>()->SetRadius(radius);
    return MakeBody(go, 1);
}

// How far (m) a ball on the floor gets in a second, sent off at `speed` (m/s) rolling at `spin`
// (rad/s about z).
float RolledDistance(float speed, float spin) {
    MakeFloor();
    Rigidbody* rb = Ball({0, 0.25f, 0}, 0.25f);
    rb->SetVelocity({speed, 0, 0});
    rb->SetAngularVelocity({0, 0, spin});
    Steps(50);
    return rb->position().x;
}

// Each setting of the game's world that tunes behaviour, against the world with it changed.
TEST_F(PhysicsSettingsTest, EachSettingChangesWhatItSays) {
    const Effect effects[] = {
        // A slow crate drifting with nothing under it: it drifts on (m), where counting its
        // time in flight would freeze it in the air.
        {"sleepOnlyAtRest", [](PhysicsSettings& s) { s.sleepOnlyAtRest = false; },
         [] {
             Rigidbody* rb = MakeBody(MakeBox("Crate", {0, 3, 0}, {0.5f, 0.5f, 0.5f}), 2, false);
             rb->SetVelocity({0.2f, 0, 0});
             Steps(100);
             return rb->position().x;
         },
         -0.3f},
        // A ball rolling slowly to a stop: when it falls asleep (s), slow enough at once or only
        // after it has slowed below a lower bound.
        {"sleepLinear", [](PhysicsSettings& s) { s.sleepLinear = 0.05f; },
         [] {
             MakeFloor();
             Rigidbody* rb = Ball({0, 0.5f, 0}, 0.5f);
             rb->SetVelocity({0.5f, 0, 0});
             rb->SetAngularVelocity({0, 0, -1});
             return SleepTime(*rb);
         },
         0.1f},
        // A ball spinning in place about the vertical: when it falls asleep (s).
        {"sleepAngular", [](PhysicsSettings& s) { s.sleepAngular = 0.1f; },
         [] {
             MakeFloor();
             Rigidbody* rb = Ball({0, 0.5f, 0}, 0.5f);
             rb->SetAngularVelocity({0, 1.1f, 0});
             return SleepTime(*rb);
         },
         0.1f},
        // A crate landing: when it falls asleep (s).
        {"sleepTime", [](PhysicsSettings& s) { s.sleepTime = 2; },
         [] {
             MakeFloor();
             Rigidbody* rb = MakeBody(MakeBox("Crate", {0, 0.3f, 0}, {0.5f, 0.5f, 0.5f}), 2);
             for (int i = 0; i < 300; ++i) {
                 Steps(1);
                 if (rb->IsSleeping()) return i * 0.02f;
             }
             return 6.0f;
         },
         1.5f},
        // A ball rolling on the floor: how far it gets in a second (m).
        {"rollingFriction", [](PhysicsSettings& s) { s.rollingFriction = 0; },
         [] { return RolledDistance(3, -12); }, 0.3f},
        // A ball rolling slowly: how far it gets in a second (m), settling or not.
        {"settleDamping", [](PhysicsSettings& s) { s.settleDamping = 0; },
         [] { return RolledDistance(1, -4); }, 0.1f},
        // The same ball, too fast to count as slow under a lower bound.
        {"settleSpeed", [](PhysicsSettings& s) { s.settleSpeed = 2; }, [] { return RolledDistance(1, -4); },
         0.07f},
        // A crate thrown tumbling: how far it tumbles on (m).
        {"contactAngularDamping", [](PhysicsSettings& s) { s.contactAngularDamping = 0; },
         [] {
             MakeFloor();
             Rigidbody* rb = MakeBody(MakeBox("Crate", {0, 0.6f, 0}, {0.5f, 0.5f, 0.5f}), 2);
             rb->SetVelocity({3, 0, 0});
             rb->SetAngularVelocity({0, 0, -15});
             Steps(100);
             return rb->position().x;
         },
         0.3f},
        // A stack of eight heavy crates: how high its top stays (m) as the rows converge or not.
        {"solverIterations", [](PhysicsSettings& s) { s.solverIterations = 1; },
         [] {
             MakeFloor();
             Rigidbody* top = nullptr;
             for (int i = 0; i < 8; ++i)
                 top = MakeBody(MakeBox("Crate", {0, 0.25f + 0.5f * i, 0}, {0.5f, 0.5f, 0.5f}), 20);
             Steps(20);
             return top->position().y;
         },
         -0.1f},
        // Two boxes of one jointed chain overlapping: how far apart they end (m).
        {"rigSelfCollision", [](PhysicsSettings& s) { s.rigSelfCollision = true; },
         [] {
             GameObject* a = MakeBox("A", {0, 3, 0}, {0.4f, 0.4f, 0.4f});
             GameObject* b = MakeBox("B", {1, 3, 0}, {0.4f, 0.4f, 0.4f});
             GameObject* c = MakeBox("C", {0.2f, 3, 0}, {0.4f, 0.4f, 0.4f});
             MakeBody(a, 1, false);
             MakeBody(b, 1, false);
             MakeBody(c, 1, false);
             auto* ab = b->AddComponent<CharacterJoint>();
             ab->connectedBody = a->GetComponent<Rigidbody>();
             auto* bc = c->AddComponent<CharacterJoint>();
             bc->connectedBody = b->GetComponent<Rigidbody>();
             Steps(10);
             return Vector3::Distance(a->transform()->position(), c->transform()->position());
         },
         0.05f},
    };
    for (const Effect& e : effects) {
        SCOPED_TRACE(e.name);
        float tuned = Measure(e, false);
        Relaunch();
        float changed = Measure(e, true);
        Relaunch();
        if (e.shift > 0)
            EXPECT_GE(changed - tuned, e.shift) << tuned << " -> " << changed;
        else
            EXPECT_LE(changed - tuned, e.shift) << tuned << " -> " << changed;
    }
}

// Bullet's own code and the engine's faster paths simulate the same scene alike: crates and a
// limb dropped onto the floor come to rest in the same places, and a ball shot at a thin wall is
// stopped by it either way.
TEST_F(PhysicsSettingsTest, BulletsOwnPathsAndTheEnginesSimulateAlike) {
    auto run = [](bool bullet) {
        PhysicsSettings s = PhysicsSettings::Tuned();
        s.bulletPaths = bullet;
        Physics::SetSettings(s);
        MakeFloor();
        MakeBox("Wall", {6, 1, 0}, {0.1f, 2, 4});
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 3; ++i) {
            GameObject* crate = MakeBox("Crate", {-3.0f + 1.2f * i, 0.4f + 0.6f * i, 2}, {0.5f, 0.5f, 0.5f});
            crate->transform()->SetEulerAngles({0, 20.0f * i, 0});
            bodies.push_back(MakeBody(crate, 2));
        }
        GameObject* limb = GameObject::Create("Limb");
        limb->transform()->SetPosition({0, 0.5f, -2});
        limb->transform()->SetEulerAngles({0, 30, 90});
        auto* capsule = limb->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.06f);
        capsule->SetHeight(0.45f);
        bodies.push_back(MakeBody(limb, 2));
        Rigidbody* ball = Ball({0, 1, 0}, 0.05f);
        ball->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
        ball->SetUseGravity(false);
        ball->SetVelocity({60, 0, 0});
        bodies.push_back(ball);
        Steps(100);
        std::vector<Vector3> at;
        for (Rigidbody* rb : bodies)
            at.push_back(rb->position());
        return at;
    };
    std::vector<Vector3> bullet = run(true);
    Relaunch();
    std::vector<Vector3> own = run(false);
    ASSERT_EQ(bullet.size(), own.size());
    for (size_t i = 0; i + 1 < own.size(); ++i)
        EXPECT_LT(Vector3::Distance(bullet[i], own[i]), 0.01f) << "body " << i;
    EXPECT_LT(bullet.back().x, 6);
    EXPECT_LT(own.back().x, 6);
}

} // namespace
