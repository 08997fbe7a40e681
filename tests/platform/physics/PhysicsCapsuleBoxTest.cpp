#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Vector2.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactTestScene.h"
#include "support/TestEngine.h"

namespace {

// A capsule's pose against the top of a 2 x 0.5 x 2 box centred at the origin (top face at
// y = 0.25, its edges rounded by the box's 0.04 margin as Bullet sees it). The capsule has a
// radius of 0.06 and a core of 0.3 along its local x; the sphere a radius of 0.06.
struct PoseCase {
    const char* name;
    Vector3 position;
    Vector3 euler;
    int points;            // contact points the closed-form test gives
    bool boxBody = false;  // the box is a body too: it then comes second in the pair
    bool compound = false; // the capsule is one of two colliders of its body
    bool sphere = false;   // a sphere of the capsule's radius in its place
};

const PoseCase kPoses[] = {
    {"resting flat", {0, 0.305f, 0}, {0, 0, 0}, 2},
    {"resting flat, box a body", {0.3f, 0.305f, -0.2f}, {0, 30, 0}, 2, true},
    {"resting flat, in a compound", {0, 0.304f, 0.1f}, {0, -20, 0}, 2, false, true},
    {"tilted", {0, 0.33f, 0}, {0, 0, 10}, 1},
    {"tilted, box a body", {0.2f, 0.33f, 0}, {0, 45, -10}, 1, true},
    {"end-on", {0.4f, 0.455f, 0.4f}, {0, 0, 90}, 1},
    {"along an edge", {1.01f, 0.27f, 0}, {0, 90, 0}, 2},
    {"across an edge", {1.04f, 0.23f, 0}, {0, 0, -35}, 1, true},
    {"at a corner", {1.1015f, 0.3515f, 1.1015f}, {0, -40, 30}, 1},
    {"deep", {0, 0.2f, 0}, {0, 0, 5}, 1},
    {"deep, box a body", {0.5f, 0.2f, 0.3f}, {0, 20, 5}, 1, true},
    {"apart within reach", {0, 0.311f, 0}, {0, 0, 0}, 2},
    {"apart beyond reach", {0, 0.34f, 0}, {0, 0, 0}, 0},
    {"sphere resting", {0.2f, 0.305f, 0.1f}, {}, 1, false, false, true},
    {"sphere resting, box a body", {0.3f, 0.306f, -0.2f}, {}, 1, true, false, true},
    {"sphere resting, in a compound", {0, 0.305f, 0.1f}, {}, 1, false, true, true},
    {"sphere at an edge", {1.03f, 0.28f, 0}, {}, 1, false, false, true},
    {"sphere at a corner", {1.0175f, 0.2675f, 1.0175f}, {}, 1, true, false, true},
    {"sphere deep", {0.1f, 0.2f, 0}, {}, 1, false, false, true},
    {"sphere apart beyond reach", {0, 0.32f, 0}, {}, 0, false, false, true},
};

class PhysicsCapsuleBoxTest : public EngineTest, public ::testing::WithParamInterface<PoseCase> {
protected:
    // The capsule's contacts after one step from the pose, by the closed-form test or by
    // Bullet's general one, each in a world built anew.
    std::vector<ContactPoint> ContactsAt(const PoseCase& c, bool closedForm) {
        PhysicsSettings s = PhysicsSettings::Tuned();
        s.capsuleBoxContacts = closedForm;
        s.sphereBoxContacts = closedForm;
        return mMover->ContactsAt(c.position, c.euler, s);
    }
    void Build(const PoseCase& c) {
        mMover.emplace(c.sphere, 0.06f, c.compound);
        GameObject* box = MakeBox("Box", {}, {2, 0.5f, 2});
        if (c.boxBody) MakeBody(box, 50, false);
    }

    std::optional<Mover> mMover;
};

// The closed-form contacts agree with Bullet's general test on the deepest point's normal and
// depth (and its place, where that is a single point), and give both ends of a lying capsule.
TEST_P(PhysicsCapsuleBoxTest, AgreesWithTheGeneralConvexTest) {
    const PoseCase& c = GetParam();
    Build(c);
    std::vector<ContactPoint> general = ContactsAt(c, false);
    std::vector<ContactPoint> closed = ContactsAt(c, true);
    ASSERT_EQ(static_cast<int>(closed.size()), c.points);
    ASSERT_EQ(general.empty(), closed.empty());
    if (closed.empty()) return;
    const ContactPoint& g = general.front();
    const ContactPoint& k = closed.front();
    EXPECT_NEAR(k.separation, g.separation, 1e-3f);
    EXPECT_GT(Vector3::Dot(k.normal, g.normal), std::cos(0.02f))
        << Text(k.normal) << " vs " << Text(g.normal);
    if (c.points == 1) {
        EXPECT_LT(Vector3::Distance(k.point, g.point), 2e-3f) << Text(k.point) << " vs " << Text(g.point);
    }
    for (const ContactPoint& p : closed) {
        EXPECT_GT(Vector3::Dot(p.normal, k.normal), 0.999f); // one face or edge: one normal
        EXPECT_LT(p.separation, 0.0046f);                    // within the breaking threshold
    }
    if (c.points == 2) { // the two ends of the stretch lying over the box, a core's length apart
        EXPECT_GT(Vector3::Distance(closed[0].point, closed[1].point), 0.2f);
    }
}

using PhysicsCapsuleRestTest = EngineTest;

// A limb dropped flat onto a floor or a crate lands on both ends at once: it stays level (no
// rocking from end to end), does not roll away, and falls asleep.
TEST_F(PhysicsCapsuleRestTest, LyingCapsuleRestsStillOnABoxAndSleeps) {
    struct Case {
        Vector3 box, boxSize;
        float yaw;
    };
    const Case cases[] = {{{0, -0.5f, 0}, {40, 1, 40}, 30}, {{3, 0.25f, 0}, {0.6f, 0.5f, 0.6f}, -60}};
    for (const Case& c : cases) {
        MakeBox("Box", c.box, c.boxSize);
        GameObject* limb = GameObject::Create("Limb");
        limb->transform()->SetPosition({c.box.x, c.box.y + c.boxSize.y * 0.5f + 0.075f, c.box.z});
        limb->transform()->SetEulerAngles({0, c.yaw, 0});
        auto* capsule = limb->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.06f);
        capsule->SetHeight(0.42f);
        capsule->SetDirection(0);
        Rigidbody* body = MakeBody(limb);
        const Vector3 start = limb->transform()->position();
        float tilt = 0;
        int asleepAt = -1;
        for (int i = 0; i < 100; ++i) {
            Physics::Simulate(0.02f);
            Vector3 axis = limb->transform()->rotation() * Vector3::right();
            tilt = std::max(tilt, std::asin(std::fabs(axis.y)) * 57.2958f);
            if (asleepAt < 0 && Physics::AwakeBodyCount() == 0) asleepAt = i;
        }
        const Vector3 end = limb->transform()->position();
        EXPECT_LT(tilt, 0.5f) << "degrees off level";
        EXPECT_LT((Vector2{end.x - start.x, end.z - start.z}).magnitude(), 0.01f);
        EXPECT_NEAR(end.y, start.y - 0.015f, 0.003f); // resting on the surface
        EXPECT_GE(asleepAt, 0);
        EXPECT_LT(asleepAt, 50);
        EXPECT_EQ(body->velocity(), Vector3{});
    }
}

INSTANTIATE_TEST_SUITE_P(Poses, PhysicsCapsuleBoxTest, ::testing::ValuesIn(kPoses), RowName<PoseCase>);

} // namespace
