#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsTestScene.h"
#include "support/TestEngine.h"

namespace {

std::vector<Rigidbody*> BodiesOf(GameObject* root) {
    return root->GetComponentsInChildren<Rigidbody>();
}

std::vector<Rigidbody*> SceneBodies() {
    std::vector<Rigidbody*> out;
    for (GameObject* r : Engine::Get().ActiveScene().GetRootGameObjects())
        r->GetComponentsInChildren(out);
    return out;
}

// FNV-1a over the exact bits of every body's world pose, in scene order.
uint64_t PoseHash(const std::vector<Rigidbody*>& bodies) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    };
    for (Rigidbody* rb : bodies) {
        Vector3 p = rb->transform()->position();
        Quaternion q = rb->transform()->rotation();
        mix(&p, sizeof p);
        mix(&q, sizeof q);
    }
    return h;
}

} // namespace

class PhysicsRagdollTest : public EngineTest {
protected:
    void SetUp() override {
        mResourceDir = FixtureDir() + "/physics";
        EngineTest::SetUp();
    }
    GameObject* SpawnRagdoll(const Vector3& at, const Quaternion& rotation = Quaternion::identity()) {
        return Object::Instantiate(Resources::Load<Prefab>("Prefabs/Ragdoll"), at, rotation);
    }
    // Loads the sandbox, lets the rag-doll go limp, kicks everything, runs 500 steps.
    uint64_t RunSandbox() {
        EXPECT_TRUE(Engine::Get().LoadSceneNow("Sandbox"));
        std::vector<Rigidbody*> bodies = SceneBodies();
        for (Rigidbody* rb : bodies)
            rb->SetIsKinematic(false);
        Steps(10);
        float i = 0;
        for (Rigidbody* rb : bodies)
            rb->AddForce(Vector3{1.5f - i, 3, 2 + i * 0.5f} * rb->mass(), ForceMode::Impulse), i += 0.25f;
        Steps(490);
        return PoseHash(bodies);
    }
};

TEST_F(PhysicsRagdollTest, KinematicRagdollHoldsItsPoseThenGoesLimp) {
    MakeFloor();
    // Leaning forward a little, as a body never stands exactly upright: limbs stacked exactly
    // upright on exact contacts stay balanced with nothing to tip them.
    GameObject* doll = SpawnRagdoll({0, 0, 0}, Quaternion::Euler(2, 0, 0));
    std::vector<Rigidbody*> bodies = BodiesOf(doll);
    ASSERT_EQ(bodies.size(), 11u);
    EXPECT_EQ(doll->GetComponentsInChildren<CharacterJoint>().size(), 10u);
    Transform* head = doll->transform()->Find("Pelvis/Spine/Head");
    Transform* spine = doll->transform()->Find("Pelvis/Spine");
    Vector3 standing = head->position();
    float neck = Vector3::Distance(head->position(), spine->position());
    Steps(50);
    EXPECT_EQ(head->position(), standing);
    for (Rigidbody* rb : bodies)
        rb->SetIsKinematic(false);
    Steps(200);
    EXPECT_LT(head->position().y, 0.5f); // collapsed to the floor
    EXPECT_GT(head->position().y, 0.0f); // not through it
    EXPECT_NEAR(Vector3::Distance(head->position(), spine->position()), neck, 0.05f); // joints held
}

// Fixed walls, animated ones and large props (a door) are swept for; each is hit once with the
// limb fast (30 m/s, twice the wall's thickness a step) at two step lengths.
TEST_F(PhysicsRagdollTest, FastLimbNeverTunnelsThroughAThinWallOrAProp) {
    enum class Wall { Fixed, Kinematic, Door, SleepingDoor, Crate };
    for (Wall kind : {Wall::Fixed, Wall::Kinematic, Wall::Door, Wall::SleepingDoor, Wall::Crate}) {
        for (float dt : {0.02f, 0.002f}) {
            SCOPED_TRACE(testing::Message() << "wall " << static_cast<int>(kind) << " dt " << dt);
            Time::fixedDeltaTime = dt;
            Vector3 size = kind == Wall::Crate ? Vector3{0.4f, 0.4f, 0.4f} : Vector3{0.1f, 2.2f, 1.2f};
            GameObject* wall = MakeBox("Wall", {1.5f, 0, 0}, size, LayerMask::NameToLayer("LAYER_MAP"));
            if (kind != Wall::Fixed) {
                Rigidbody* door = MakeBody(wall, 20, false);
                door->SetIsKinematic(kind == Wall::Kinematic);
            }
            if (kind == Wall::SleepingDoor) {
                Steps(1, dt);
                wall->GetComponent<Rigidbody>()->Sleep();
            }
            GameObject* limb = GameObject::Create("Forearm");
            auto* cap = limb->AddComponent<CapsuleCollider>();
            cap->SetRadius(0.045f);
            cap->SetHeight(0.28f);
            cap->SetDirection(0);
            Rigidbody* rb = MakeBody(limb, 0.5f, false);
            rb->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousSpeculative);
            rb->SetVelocity({45, 0, 0});
            float furthest = 0, behind = 1e9f;
            for (int i = 0; i < static_cast<int>(1.0f / dt); ++i) {
                Steps(1, dt);
                furthest = std::max(furthest, limb->transform()->position().x);
                behind = std::min(behind, wall->transform()->position().x - size.x / 2 -
                                              limb->transform()->position().x);
            }
            EXPECT_GT(furthest, 1.0f);
            EXPECT_GT(behind, 0.0f); // the limb's centre never got past the wall's near face
            Object::Destroy(wall);
            Object::Destroy(limb);
            Engine::Get().Frame();
        }
    }
}

// Many fast limbs at once, among many obstacles spread about: a ring of crates at every angle
// (some found along the axis the obstacles are sorted on, some across it) and the floor below,
// each limb fired from near the centre at one crate or down at the floor.
TEST_F(PhysicsRagdollTest, FastLimbsAmongManyObstaclesNeverTunnel) {
    MakeFloor();
    constexpr int kCrates = 12;
    std::vector<GameObject*> crates;
    std::vector<Vector3> aims;
    for (int i = 0; i < kCrates; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / kCrates;
        Vector3 aim{std::cos(a), 0, std::sin(a)};
        GameObject* crate = MakeBox("Crate", aim * 2.5f + Vector3{0, 1, 0}, {0.4f, 0.4f, 0.4f});
        MakeBody(crate, 20, false);
        crates.push_back(crate);
        aims.push_back(aim);
    }
    struct Limb {
        Transform* transform;
        int crate; // -1: fired at the floor
        Vector3 last;
    };
    std::vector<Limb> limbs;
    for (int i = 0; i < kCrates * 2; ++i) {
        GameObject* limb = GameObject::Create("Forearm");
        auto* cap = limb->AddComponent<CapsuleCollider>();
        cap->SetRadius(0.045f);
        cap->SetHeight(0.28f);
        Rigidbody* rb = MakeBody(limb, 0.5f, false);
        rb->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousSpeculative);
        bool down = i >= kCrates;
        // Starting apart, so that they fly straight at what they are fired at.
        const Vector3& aim = aims[static_cast<size_t>(down ? i - kCrates : i)];
        Vector3 at = down ? aim * 1.2f + Vector3{0, 1.5f, 0} : aim * 0.6f + Vector3{0, 1, 0};
        limb->transform()->SetPosition(at);
        rb->SetVelocity(down ? Vector3{0, -45, 0} : aim * 45);
        limbs.push_back({limb->transform(), down ? -1 : i, at});
    }
    // Whether a limb's centre moved through the crate's core (the crate less what a contact
    // may sink into it) in a step: 0.9 m a step, more than twice the crate's size.
    auto through = [](Transform* crate, const Vector3& from, const Vector3& to) {
        Vector3 a = crate->InverseTransformPoint(from), d = crate->InverseTransformPoint(to) - a;
        float enter = 0, leave = 1;
        for (int i = 0; i < 3; ++i) {
            float h = 0.15f;
            if (std::fabs(d[i]) < 1e-6f) {
                if (std::fabs(a[i]) > h) return false;
                continue;
            }
            float t0 = (-h - a[i]) / d[i], t1 = (h - a[i]) / d[i];
            enter = std::max(enter, std::min(t0, t1));
            leave = std::min(leave, std::max(t0, t1));
        }
        return enter <= leave;
    };
    for (int step = 0; step < 30; ++step) {
        Steps(1);
        for (Limb& limb : limbs) {
            Vector3 p = limb.transform->position();
            if (limb.crate < 0) {
                EXPECT_GT(p.y, 0.0f) << "step " << step; // not through the floor
            } else {
                Transform* crate = crates[static_cast<size_t>(limb.crate)]->transform();
                EXPECT_FALSE(through(crate, limb.last, p)) << "crate " << limb.crate << " step " << step;
            }
            limb.last = p;
        }
    }
}

TEST_F(PhysicsRagdollTest, SameSceneAndKicksGiveBitIdenticalPosesAlsoAfterReload) {
    uint64_t first = RunSandbox();
    uint64_t reloaded = RunSandbox();
    EXPECT_EQ(first, reloaded);
    Relaunch();
    EXPECT_EQ(RunSandbox(), first);
}

TEST_F(PhysicsRagdollTest, JointLeavesWithItsBodyAndLinkedBodiesFallApart) {
    GameObject* doll = SpawnRagdoll({0, 3, 0});
    for (Rigidbody* rb : BodiesOf(doll))
        rb->SetIsKinematic(false);
    Transform* arm = doll->transform()->Find("Pelvis/Spine/LeftUpperArm");
    Transform* forearm = arm->Find("LeftLowerArm");
    Object::Destroy(arm->gameObject()->GetComponent<Rigidbody>());
    Engine::Get().Frame();
    Steps(20);
    // The forearm's joint lost its body: the forearm falls free of the (now body-less) arm.
    EXPECT_GT(Vector3::Distance(forearm->position(), arm->TransformPoint({-0.3f, 0, 0})), 0.01f);
}

TEST_F(PhysicsRagdollTest, MalformedTemplatesAreReportedWithFileObjectAndField) {
    struct Case {
        const char* file;
        const char* object;
        const char* field;
    } cases[] = {
        {"JointToMissingBody", "Arm/Hand", "connectedBody"},
        {"JointToObjectWithoutBody", "Arm/Hand", "connectedBody"},
        {"NegativeMass", "Thing", "mass"},
        {"ZeroSizeBox", "Thing", "size"},
        {"NegativeRadius", "Thing", "radius"},
        {"CapsuleDirection", "Thing", "direction"},
        {"UnknownLayer", "Thing", "layer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        mLog.clear();
        EXPECT_EQ(Resources::Load<Prefab>(std::string("Prefabs/Bad/") + c.file), nullptr);
        std::vector<std::string> errors = TakeWarnings();
        ASSERT_FALSE(errors.empty());
        const std::string& e = errors.front();
        EXPECT_NE(e.find(std::string(c.file) + ".json"), std::string::npos) << e;
        EXPECT_NE(e.find(c.object), std::string::npos) << e;
        EXPECT_NE(e.find(c.field), std::string::npos) << e;
    }
}

// Two limbs of a rag-doll flying free, spinning against each other at their joint: the joint's
// give takes the swing between them out within a second, while the pair's momentum is kept
// (a damped limb does not push the rag-doll along).
TEST_F(PhysicsRagdollTest, LimbJointDampsTheSwingBetweenLimbsAndKeepsMomentum) {
    GameObject* upper = MakeBox("Upper", {0, 5, 0}, {0.1f, 0.4f, 0.1f});
    Rigidbody* a = MakeBody(upper, 3, false);
    GameObject* lower = MakeBox("Lower", {0, 4.6f, 0}, {0.1f, 0.4f, 0.1f});
    Rigidbody* b = MakeBody(lower, 2, false);
    auto* joint = lower->AddComponent<CharacterJoint>();
    joint->connectedBody = a;
    joint->anchor = {0, 0.2f, 0};
    joint->axis = Vector3::down();
    joint->swingAxis = Vector3::right();
    joint->twistLimit = 10;
    joint->swing1Limit = 80;
    joint->swing2Limit = 30;
    Engine::Get().Frame();
    a->SetVelocity({1, 0, 0});
    b->SetAngularVelocity({3, 0, 0});
    b->SetVelocity({1, 0, -0.6f});
    Steps(1);
    Vector3 momentum = a->velocity() * a->mass() + b->velocity() * b->mass();
    Steps(50);
    EXPECT_LT((b->angularVelocity() - a->angularVelocity()).magnitude(), 0.1f);
    Vector3 after = a->velocity() * a->mass() + b->velocity() * b->mass();
    EXPECT_LT(Vector3::Distance(after, momentum), 0.02f * momentum.magnitude());
}

// A limb spun hard about one of its joint's axes, the other end held in place: it swings up
// to that axis's limit and no further, a knee or an elbow (narrow twist and second swing)
// does not turn about its locked axes at all, and the anchor holds. The engine's own limb
// joints and Bullet's joints alike.
TEST_F(PhysicsRagdollTest, LimbStopsAtItsJointLimitAndAKneeTurnsAboutItsSwingAxisOnly) {
    struct Case {
        const char* name;
        float twist, swing1, swing2;
        Vector3 spin;          // about the joint's twist (y), swing (x) or third (z) axis
        float lowest, highest; // the largest angle reached (degrees)
    } cases[] = {
        {"ball, swing", 20, 40, 30, {9, 0, 0}, 32, 46}, {"ball, second swing", 20, 40, 30, {0, 0, 9}, 22, 36},
        {"ball, twist", 20, 40, 30, {0, 9, 0}, 12, 26}, {"knee, swing", 5, 60, 5, {9, 0, 0}, 52, 66},
        {"knee, twist", 5, 60, 5, {0, 9, 0}, 0, 3},     {"knee, second swing", 5, 60, 5, {0, 0, 9}, 0, 3},
    };
    for (bool own : {true, false}) {
        PhysicsSettings settings = PhysicsSettings::Tuned();
        settings.limbRowsOnDemand = own;
        settings.jointDamping = 0;
        Physics::SetSettings(settings);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (own ? ", own joint" : ", Bullet's joint"));
            GameObject* upper = MakeBox("Upper", {0, 5, 0}, {0.1f, 0.4f, 0.1f});
            MakeBody(upper, 3, false)->SetIsKinematic(true);
            GameObject* lower = MakeBox("Lower", {0, 4.6f, 0}, {0.1f, 0.4f, 0.1f});
            Rigidbody* limb = MakeBody(lower, 2, false);
            auto* joint = lower->AddComponent<CharacterJoint>();
            joint->connectedBody = upper->GetComponent<Rigidbody>();
            joint->anchor = {0, 0.2f, 0};
            joint->axis = Vector3::up();
            joint->swingAxis = Vector3::right();
            joint->twistLimit = c.twist;
            joint->swing1Limit = c.swing1;
            joint->swing2Limit = c.swing2;
            Engine::Get().Frame();
            limb->SetAngularVelocity(c.spin);
            limb->SetVelocity(Vector3::Cross(c.spin, Vector3{0, -0.2f, 0}));
            Quaternion rest = lower->transform()->rotation();
            float widest = 0;
            for (int i = 0; i < 40; ++i) {
                Steps(1);
                widest = std::max(widest, Quaternion::Angle(rest, lower->transform()->rotation()));
            }
            EXPECT_GE(widest, c.lowest);
            EXPECT_LE(widest, c.highest);
            Vector3 hinge{0, 4.8f, 0};
            EXPECT_LT(Vector3::Distance(lower->transform()->TransformPoint(joint->anchor), hinge), 0.02f);
            Object::Destroy(upper);
            Object::Destroy(lower);
            Engine::Get().Frame();
        }
    }
}
