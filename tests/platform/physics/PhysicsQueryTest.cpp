/*
 * Checks what rays, sphere overlaps and the navigation mesh find in one fixed row of boxes. The
 * fixture lays out a trigger, a crate with a body and a wall along +x, and each test queries them
 * from known points, so expected distances follow from box centres and half widths. Some tests
 * switch a collider off or move it first, to see that the answers follow the change.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/physics/PhysicsTestScene.h"
#include "support/TestEngine.h"

class PhysicsQueryTest : public EngineTest {
protected:
    // Along +x: a static wall on LAYER_MAP at 5, a crate body on LAYER_KICKABLE at 3, a trigger
    // at 1 on the default layer.
    void SetUp() override {
        EngineTest::SetUp();
        mWall = MakeBox("Wall", {5, 0, 0}, {1, 4, 4}, LayerMask::NameToLayer("LAYER_MAP"));
        mCrate = MakeBox("Crate", {3, 0, 0}, {1, 1, 1}, LayerMask::NameToLayer("LAYER_KICKABLE"));
        // Kept so that a hit on the crate can be checked for the body it reports.
        mBody = MakeBody(mCrate, 1, false);
        GameObject* zone = MakeBox("Zone", {1, 0, 0}, {0.5f, 4, 4});
        zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    }
    GameObject* mWall = nullptr;
    GameObject* mCrate = nullptr;
    Rigidbody* mBody = nullptr;
};

TEST_F(PhysicsQueryTest, RaycastAnswersTheFirstHitInMaskAndReach) {
    uint32_t all = LayerMask::Everything;
    uint32_t map = LayerMask::GetMask({"LAYER_MAP"});
    // Distances run to the near face: the zone at 1 - 0.25 = 0.75, the crate at 3 - 0.5 = 2.5, the
    // wall at 5 - 0.5 = 4.5. A reach of 4.4 therefore stops just short of the wall.
    struct Case {
        const char* name;
        float reach;
        uint32_t mask;
        QueryTriggerInteraction triggers;
        const char* hit; // null: no hit
        float distance;
    } cases[] = {
        {"trigger first", 100, all, QueryTriggerInteraction::UseGlobal, "Zone", 0.75f},
        {"triggers ignored", 100, all, QueryTriggerInteraction::Ignore, "Crate", 2.5f},
        {"mask skips the crate", 100, map, QueryTriggerInteraction::Ignore, "Wall", 4.5f},
        {"too short for the wall", 4.4f, map, QueryTriggerInteraction::Ignore, nullptr, 0},
        {"nothing in the mask", 100, LayerMask::GetMask({"LAYER_WATER"}), QueryTriggerInteraction::Collide,
         nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // The direction has length 2 on purpose: distance and reach must still come out in world
        // units.
        bool got = Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit, c.reach, c.mask, c.triggers);
        ASSERT_EQ(got, c.hit != nullptr);
        // After a miss there is no hit to look at.
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject()->name, c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit.point.x, c.distance, 1e-4f);
        EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
        EXPECT_EQ(hit.transform, hit.collider->transform());
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, all, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.rigidbody, mBody);
}

TEST_F(PhysicsQueryTest, RaycastAllListsHitsNearestFirst) {
    // Called with the default reach, mask and trigger setting, which let the trigger count as a
    // hit too.
    std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject()->name, "Zone");
    EXPECT_EQ(hits[1].collider->gameObject()->name, "Crate");
    EXPECT_EQ(hits[2].collider->gameObject()->name, "Wall");
}

TEST_F(PhysicsQueryTest, QueriesSeeCollidersSwitchedOffAndMovedAtOnce) {
    // No step runs before the ray, so the query itself has to notice the switch.
    mCrate->GetComponent<BoxCollider>()->SetEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, LayerMask::Everything,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name, "Wall");
    mCrate->GetComponent<BoxCollider>()->SetEnabled(true);
    mCrate->transform()->SetPosition({3, 10, 0});
    // The move, unlike the switch above, gets one step before it is queried.
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, LayerMask::Everything,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name, "Wall");
    // Looks straight up from the crate's old place, to show that it was moved and not lost.
    EXPECT_TRUE(Physics::Raycast({3, 0, 0}, {0, 1, 0}, 100, LayerMask::GetMask({"LAYER_KICKABLE"})));
}

TEST_F(PhysicsQueryTest, OverlapSphereFindsWhatItTouches) {
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs)
            out.push_back(c->gameObject()->name);
        return out;
    };
    // The sphere covers x from 0.8 to 5.2, reaching past the wall's face at 4.5 and the zone's far
    // face at 1.25. The comparison also fixes the order, which here is the order SetUp made them
    // in.
    EXPECT_EQ(names(Physics::OverlapSphere({3, 0, 0}, 2.2f)),
              (std::vector<std::string>{"Wall", "Crate", "Zone"}));
    EXPECT_EQ(names(Physics::OverlapSphere({3, 0, 0}, 2.2f, LayerMask::GetMask({"LAYER_KICKABLE"}))),
              (std::vector<std::string>{"Crate"}));
    EXPECT_TRUE(
        Physics::OverlapSphere({3, 0, 0}, 2.2f, LayerMask::Everything, QueryTriggerInteraction::Ignore)
            .size() == 2);
    EXPECT_TRUE(Physics::OverlapSphere({20, 0, 0}, 1).empty());
}

// The navigation mesh reads walkable boxes through the type registry by these field names.
TEST_F(PhysicsQueryTest, NavigationReadsBoxCollidersByTheirFields) {
    NavGeometry all = NavGeometry::Collect(Engine::Get().ActiveScene());
    // A box has six faces of two triangles each.
    EXPECT_EQ(all.triangleCount(), 12); // the wall only: the crate and the zone are not map layers
    // A disabled collider must give no triangles, and with the wall gone nothing walkable is left.
    mWall->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_TRUE(NavGeometry::Collect(Engine::Get().ActiveScene()).empty());
}
