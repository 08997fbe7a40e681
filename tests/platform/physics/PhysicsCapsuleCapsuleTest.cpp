#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactTestScene.h"
#include "support/TestEngine.h"

namespace {

// A mover's pose against a shape at the origin: a capsule of radius 0.08 with a core of 0.44
// along x, or a sphere of radius 0.1. The mover is a capsule of radius 0.06 with a core of 0.3
// along its local x, or a sphere of radius 0.1.
struct PoseCase {
    const char* name;
    Vector3 position;
    Vector3 euler;
    int points;               // contact points the closed-form test gives
    float spread = 0;         // how far apart two points are
    bool moverSphere = false; // the mover is a sphere
    bool otherSphere = false; // the shape at the origin is a sphere
    bool otherBody = false;   // the shape at the origin is a body too: the pair's order changes
    bool compound = false;    // the mover's capsule is one of two colliders of its body
    bool meeting = false;     // the cores meet: any normal to both parts them
};

const PoseCase kPoses[] = {
    {"crossed", {0.05f, 0.136f, 0.02f}, {0, 90, 0}, 1},
    {"crossed, other a body", {0.1f, 0.137f, 0}, {0, 60, 0}, 1, 0, false, false, true},
    {"crossed, in a compound", {0, 0.136f, 0.05f}, {0, -75, 0}, 1, 0, false, false, false, true},
    {"side by side", {0.05f, 0.137f, 0}, {0, 0, 0}, 2, 0.3f},
    {"side by side, other a body", {-0.1f, 0.137f, 0}, {0, 2, 0}, 2, 0.27f, false, false, true},
    {"side by side, in a compound", {0, 0.137f, 0.01f}, {0, -1, 0}, 2, 0.3f, false, false, false, true},
    {"side by side, tilted", {0, 0.137f, 0}, {0, 0, 1.5f}, 2, 0.3f},
    {"side by side past the end", {0.3f, 0.137f, 0}, {0, 0, 0}, 2, 0.07f},
    {"end-on", {0.1f, 0.286f, 0}, {0, 0, 90}, 1},
    {"end to end", {0.506f, 0, 0}, {0, 0, 0}, 1},
    {"deep", {0, 0.05f, 0}, {0, 90, 0}, 1},
    {"cores meet", {0.02f, 0, 0.01f}, {0, 90, 0}, 1, 0, false, false, false, false, true},
    {"apart within reach", {0, 0.142f, 0}, {0, 0, 0}, 2, 0.3f},
    {"apart beyond reach", {0, 0.15f, 0}, {0, 0, 0}, 0},
    {"capsule on a sphere", {0.03f, 0.157f, 0}, {0, 90, 0}, 1, 0, false, true},
    {"capsule end on a sphere", {0.01f, 0.307f, 0}, {0, 0, 90}, 1, 0, false, true},
    {"sphere on a capsule", {0.1f, 0.177f, 0}, {}, 1, 0, true},
    {"sphere on a capsule, other a body", {0.2f, 0.176f, 0.03f}, {}, 1, 0, true, false, true},
    {"sphere at a capsule's end", {0.396f, 0.02f, 0}, {}, 1, 0, true},
    {"sphere deep in a capsule", {0.05f, 0.06f, 0}, {}, 1, 0, true},
    {"sphere centre on the core", {0.05f, 0, 0}, {}, 1, 0, true, false, false, false, true},
};

class PhysicsCapsuleCapsuleTest : public EngineTest, public ::testing::WithParamInterface<PoseCase> {
protected:
    // The mover's contacts after one step from the pose, by the closed-form test or by
    // Bullet's own, each in a world built anew.
    std::vector<ContactPoint> ContactsAt(const PoseCase& c, bool closedForm) {
        PhysicsSettings s = PhysicsSettings::Tuned();
        s.capsuleCapsuleContacts = closedForm;
        return mMover->ContactsAt(c.position, c.euler, s);
    }
    void Build(const PoseCase& c) {
        mMover.emplace(c.moverSphere, 0.1f, c.compound);
        GameObject* other = GameObject::Create("Other");
        if (c.otherSphere) {
            other->AddComponent<SphereCollider>()->SetRadius(0.1f);
        } else {
            auto* capsule = other->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.08f);
            capsule->SetHeight(0.6f);
            capsule->SetDirection(0);
        }
        if (c.otherBody) MakeBody(other, 50, false);
    }

    std::optional<Mover> mMover;
};

// The closed-form contacts agree with Bullet's own on the deepest point's normal, depth and
// place, and give both ends of the stretch two cores lie side by side along.
TEST_P(PhysicsCapsuleCapsuleTest, AgreesWithBulletsOwnTest) {
    const PoseCase& c = GetParam();
    Build(c);
    std::vector<ContactPoint> bullet = ContactsAt(c, false);
    std::vector<ContactPoint> closed = ContactsAt(c, true);
    ASSERT_EQ(static_cast<int>(closed.size()), c.points);
    ASSERT_EQ(bullet.empty(), closed.empty());
    if (closed.empty()) return;
    const ContactPoint& b = bullet.front();
    const ContactPoint& k = closed.front();
    EXPECT_NEAR(k.separation, b.separation, 1e-3f);
    if (c.meeting) { // parted along the normal to both cores (for a sphere, any normal to the core)
        EXPECT_LT(std::fabs(k.normal.x), 1e-3f) << Text(k.normal);
        if (!c.moverSphere) {
            EXPECT_GT(std::fabs(k.normal.y), 0.999f) << Text(k.normal);
        }
        return;
    }
    // Where cores at a slant lie side by side, the points at the stretch's ends lean with the
    // slant from the normal at the nearest points between them.
    const float slant = c.points == 2 ? 0.05f : 0.02f;
    EXPECT_GT(Vector3::Dot(k.normal, b.normal), std::cos(slant))
        << Text(k.normal) << " vs " << Text(b.normal);
    if (c.points == 1) {
        EXPECT_LT(Vector3::Distance(k.point, b.point), 2e-3f) << Text(k.point) << " vs " << Text(b.point);
    }
    for (const ContactPoint& p : closed) {
        EXPECT_GT(Vector3::Dot(p.normal, b.normal), std::cos(slant)) << Text(p.normal);
        EXPECT_LT(p.separation, 0.0043f); // within the breaking threshold
    }
    if (c.points == 2) {
        EXPECT_NEAR(Vector3::Distance(closed[0].point, closed[1].point), c.spread, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Poses, PhysicsCapsuleCapsuleTest, ::testing::ValuesIn(kPoses), RowName<PoseCase>);

using PhysicsCapsulePileTest = EngineTest;

// Limbs on limbs: one dropped off-centre into the groove of two lying side by side (it lands
// along both at once instead of on one end and rocking onto the other), and one dropped across
// two lying apart. Each stays level where it landed and all of them fall asleep.
TEST_F(PhysicsCapsulePileTest, LimbsLyingOnLimbsStayStillAndSleep) {
    struct Case {
        const char* name;
        float x;      // where along the floor the pile is
        float topYaw; // the top limb's heading against the two below, which lie along x
        float apart;  // the two below, centre to centre
    };
    const Case cases[] = {{"in the groove", 0, 0, 0.121f}, {"across", 2, 90, 0.3f}};
    Physics::SetSettings(PhysicsSettings::Tuned());
    MakeFloor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto limb = [](const char* name, const Vector3& at, float yaw) {
            GameObject* go = GameObject::Create(name);
            go->transform()->SetPosition(at);
            go->transform()->SetEulerAngles({0, yaw, 0});
            auto* capsule = go->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.06f);
            capsule->SetHeight(0.42f);
            capsule->SetDirection(0);
            MakeBody(go);
            return go;
        };
        const float gap = c.apart * 0.5f;
        const float topY = 0.06f + (c.topYaw == 0 ? std::sqrt(0.12f * 0.12f - gap * gap) : 0.12f);
        const Vector3 rest[] = {{c.x, 0.06f, -gap}, {c.x, 0.06f, gap}, {c.x + 0.12f, topY, 0}};
        const std::vector<GameObject*> limbs = {limb("Left", rest[0], 0), limb("Right", rest[1], 0),
                                                limb("Top", rest[2] + Vector3{0, 0.03f, 0}, c.topYaw)};
        float tilt = 0;
        int asleepAt = -1;
        for (int i = 0; i < 150; ++i) {
            Physics::Simulate(0.02f);
            const Vector3 axis = limbs[2]->transform()->rotation() * Vector3::right();
            tilt = std::max(tilt, std::asin(std::fabs(axis.y)) * 57.2958f);
            if (asleepAt < 0 && Physics::AwakeBodyCount() == 0) asleepAt = i;
        }
        EXPECT_LT(tilt, 0.5f) << "degrees off level";
        for (size_t i = 0; i < limbs.size(); ++i) {
            EXPECT_LT(Vector3::Distance(limbs[i]->transform()->position(), rest[i]), 0.01f) << limbs[i]->name;
            EXPECT_EQ(limbs[i]->GetComponent<Rigidbody>()->velocity(), Vector3{}) << limbs[i]->name;
        }
        EXPECT_GE(asleepAt, 0);
        EXPECT_LT(asleepAt, 75);
    }
}

} // namespace
