/*
 * Follows demolition from the cut to the flying pieces. ShatterTool::Cut divides a box into
 * smaller axis-aligned boxes, Fragment builds piece objects with colliders, and DemolitionRigid
 * gives them bodies that sleep until a force arrives. Volume is the main measure, since pieces
 * that fill a box without overlapping must add up to its volume. TestVisual is registered so that
 * it can be copied to the pieces by type name.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/demolition/DemolitionRigid.h"
#include "platform/demolition/ShatterFragment.h"
#include "platform/demolition/ShatterTool.h"
#include "platform/physics/PhysicsTestScene.h"
#include "support/TestEngine.h"

namespace {

// Stands in for a visual component: copied to the pieces through its data fields.
class TestVisual : public MonoBehaviour {
public:
    std::string look = "plain";
};

} // namespace

KL_REGISTER(TestVisual, MonoBehaviour) {
    t.Field("look", &TestVisual::look);
}

using PhysicsDemolitionTest = EngineTest;

TEST_F(PhysicsDemolitionTest, CutTilesTheBoxWithoutOverlapAndMarksCutFaces) {
    Vector3 min{-1, 0, -0.5f}, max{1, 1, 0.5f};
    // The piece count, the summed volume and the absence of overlaps are checked together: a gap
    // would lower the sum, and an overlap could otherwise hide a gap.
    for (int count : {2, 7, 100}) {
        SCOPED_TRACE(count);
        auto pieces = ShatterTool::Cut(min, max, count, 42);
        ASSERT_EQ(static_cast<int>(pieces.size()), count);
        float volume = 0;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const auto& p = pieces[i];
            Vector3 d = p.max - p.min;
            volume += d.x * d.y * d.z;
            // A face is a cut face exactly when it is not on the original box's surface.
            EXPECT_EQ((p.innerFaces & 1) != 0, p.min.x > min.x);
            // Bit 8 marks the upper y face, as bit 1 marks the lower x face. The comparison is
            // exact, so pieces at the border must keep the box's own coordinate without rounding.
            EXPECT_EQ((p.innerFaces & 8) != 0, p.max.y < max.y);
            for (size_t k = 0; k < i; ++k) {
                const auto& q = pieces[k];
                // The overlap along an axis is the smaller max less the larger min: zero for
                // touching faces, negative for a gap. Boxes share space only if all three are
                // positive, and the tolerance lets neighbours touch.
                float ox = std::min(p.max.x, q.max.x) - std::max(p.min.x, q.min.x);
                float oy = std::min(p.max.y, q.max.y) - std::max(p.min.y, q.min.y);
                float oz = std::min(p.max.z, q.max.z) - std::max(p.min.z, q.min.z);
                EXPECT_FALSE(ox > 1e-5f && oy > 1e-5f && oz > 1e-5f) << i << " overlaps " << k;
            }
        }
        EXPECT_NEAR(volume, 2.0f, 1e-4f);
    }
    auto a = ShatterTool::Cut(min, max, 10, 1);
    auto b = ShatterTool::Cut(min, max, 10, 1);
    auto c = ShatterTool::Cut(min, max, 10, 2);
    // The last argument is the seed: equal seeds repeat the cut, another seed changes it.
    EXPECT_EQ(a[9].min, b[9].min);
    EXPECT_NE(a[9].min, c[9].min);
}

TEST_F(PhysicsDemolitionTest, FragmentBuildsPiecesInPlaceThatInitialiseAsSleepingBodies) {
    MakeFloor();
    GameObject* unit = GameObject::Create("Crate");
    GameObject* wall = GameObject::Create("Wall", unit->transform());
    wall->transform()->SetLocalPosition({0, 1, 0});
    wall->transform()->SetLocalScale({2, 1, 1});
    // With the scale of 2 along x the wall measures 2 x 2 x 0.5 m in the world, centred at y = 1.
    wall->AddComponent<BoxCollider>()->SetSize({1, 2, 0.5f});
    wall->AddComponent<TestVisual>()->look = "brick";
    auto* tool = wall->AddComponent<ShatterTool>();
    tool->pieceCount = 12;
    tool->copyComponents = {"TestVisual"};
    GameObject* root = tool->Fragment();
    ASSERT_NE(root, nullptr);
    // A second call returns the existing root instead of cutting again.
    EXPECT_EQ(tool->Fragment(), root);
    // The root is the wall's sibling, not its child, so hiding the wall below leaves the pieces
    // active.
    EXPECT_EQ(root->transform()->parent(), unit->transform());
    ASSERT_EQ(root->transform()->childCount(), 12);

    float volume = 0;
    for (const auto& piece : root->Children()) {
        auto* box = piece->GetComponent<BoxCollider>();
        volume += box->Volume();
        EXPECT_EQ(piece->GetComponent<TestVisual>()->look, "brick");
        EXPECT_NE(piece->GetComponent<ShatterFragment>()->innerFaces, 0);
        Vector3 c = box->worldCenter();
        EXPECT_LE(std::fabs(c.x), 1.0f);
        EXPECT_LE(std::fabs(c.y - 1), 1.0f);
    }
    EXPECT_NEAR(volume, 2 * 2 * 0.5f, 1e-4f); // the wall's world volume, scale included

    // The wall fills the same space as its pieces, so it is hidden before they get bodies.
    wall->SetActive(false);
    auto* rigid = root->AddComponent<DemolitionRigid>();
    rigid->objectType = DemolitionObjectType::MeshRoot;
    rigid->simulation = DemolitionSimulation::Sleeping;
    rigid->Initialize();
    std::vector<Rigidbody*> bodies = rigid->rigidBodies();
    ASSERT_EQ(bodies.size(), 12u);
    Vector3 before = bodies[3]->transform()->position();
    Steps(20);
    for (Rigidbody* rb : bodies)
        EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(bodies[3]->transform()->position(), before); // asleep pieces hold until pushed
    EXPECT_NEAR(bodies[0]->mass(), rigid->density * bodies[0]->GetComponent<BoxCollider>()->Volume(), 1e-3f);

    // The blast centre lies at z = -1, in front of the wall, so the pieces are driven towards
    // positive z, which the last check measures.
    for (Rigidbody* rb : bodies)
        rb->AddExplosionForce(15, {0, 0.5f, -1}, 10, 0, ForceMode::VelocityChange);
    Steps(10);
    for (Rigidbody* rb : bodies)
        EXPECT_FALSE(rb->IsSleeping());
    EXPECT_GT(bodies[3]->transform()->position().z, before.z + 0.2f);
}
