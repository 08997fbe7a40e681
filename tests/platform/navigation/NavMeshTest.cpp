#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/navigation/NavLevel.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationModule.h"
#include "support/TestEngine.h"

using namespace navtest;

namespace {

const Vector3 kWest{-5, 0, 0};
const Vector3 kEast{5, 0, 0};

bool Reaches(const NavMeshPath& p, const Vector3& target) {
    return p.status == NavMeshPathStatus::PathComplete && !p.corners.empty() &&
           Vector3::Distance(p.corners.back(), target) < 0.3f;
}

} // namespace

class NavMeshTest : public EngineTest {
protected:
    void SetUp() override {
        mResourceDir = FixtureDir() + "/navigation";
        EngineTest::SetUp();
    }
};

TEST_F(NavMeshTest, WallWithDoorGapGivesAPathThroughTheGap) {
    TwoRooms(false);
    NavMeshPath p = NavMesh::CalculatePath(kWest, kEast);
    ASSERT_TRUE(Reaches(p, kEast));
    EXPECT_NEAR(p.Length(), 10.0f, 0.5f);
    for (const Vector3& c : p.corners) {
        if (std::fabs(c.x) < 0.5f) {
            EXPECT_LT(std::fabs(c.z), 1.0f); // through the gap, not the wall
        }
    }
}

// Whatever fills the only gap, the far room cannot be reached.
TEST_F(NavMeshTest, BlockedGapGivesAPartialPath) {
    enum Fill { UnwalkableBox, Door, TiltedDoor, Pillar };
    const std::pair<const char*, Fill> cases[] = {{"unwalkable box", UnwalkableBox},
                                                  {"carving door", Door},
                                                  {"tilted door", TiltedDoor},
                                                  {"pillar", Pillar}};
    for (const auto& [what, fill] : cases) {
        SCOPED_TRACE(what);
        Engine::Get().LoadSceneNow("NavEmptyScene");
        TwoRooms(false);
        if (fill == UnwalkableBox) Box("Crate", {0, 1, 0}, {0.6f, 2, 2.2f}, "LAYER_MAP_UNWALKABLE");
        if (fill != UnwalkableBox) {
            NavMeshObstacle* o = navtest::Door();
            if (fill == TiltedDoor) o->transform()->SetEulerAngles({0, 0, 20}); // carved as its bounding box
            if (fill == Pillar) {
                o->shape = NavMeshObstacleShape::Capsule;
                o->radius = 1.0f;
            }
        }
        NavMeshPath p = NavMesh::CalculatePath(kWest, kEast);
        EXPECT_EQ(p.status, NavMeshPathStatus::PathPartial);
        ASSERT_FALSE(p.corners.empty());
        EXPECT_LT(p.corners.back().x, 0.0f); // stops on the near side
    }
}

TEST_F(NavMeshTest, DoorBlocksUntilDisabledThenTheWayIsShort) {
    TwoRooms(true);
    float open = NavMesh::CalculatePath(kWest, kEast).Length();
    NavMeshObstacle* door = Door();
    NavMeshPath around = NavMesh::CalculatePath(kWest, kEast);
    ASSERT_TRUE(Reaches(around, kEast));
    EXPECT_TRUE(door->isCarving());
    EXPECT_GT(around.Length(), open + 1.5f); // out through the far gap

    door->SetEnabled(false);
    NavMeshPath through = NavMesh::CalculatePath(kWest, kEast);
    ASSERT_TRUE(Reaches(through, kEast));
    EXPECT_NEAR(through.Length(), open, 0.05f);

    door->SetEnabled(true); // closed again
    EXPECT_GT(NavMesh::CalculatePath(kWest, kEast).Length(), open + 1.5f);
}

TEST_F(NavMeshTest, TurnedObstacleCarvesAlongItsOwnAxes) {
    // A 6 m long screen north of the straight way: lying along z it reaches across the way and
    // the path goes round its south end; turned to lie along x it is out of the way.
    for (float yaw : {0.0f, 90.0f}) {
        SCOPED_TRACE(yaw);
        Engine::Get().LoadSceneNow("NavEmptyScene");
        TwoRooms(false);
        NavMeshObstacle* screen = Door();
        screen->size = {0.3f, 2, 6};
        screen->transform()->SetPosition({-2.5f, 1, 1.5f});
        screen->transform()->SetEulerAngles({0, yaw, 0});
        NavMeshPath p = NavMesh::CalculatePath(kWest, kEast);
        ASSERT_TRUE(Reaches(p, kEast));
        EXPECT_TRUE(screen->isCarving());
        if (yaw == 0) {
            EXPECT_GT(p.Length(), 10.8f);
        } else {
            EXPECT_LT(p.Length(), 10.2f);
        }
    }
    // Turned 45 degrees, its local z runs north-east: the cut follows it, not its mirror image.
    Engine::Get().LoadSceneNow("NavEmptyScene");
    TwoRooms(false);
    NavMeshObstacle* screen = Door();
    screen->size = {0.3f, 2, 6};
    screen->transform()->SetPosition({-2.5f, 1, 1.5f});
    screen->transform()->SetEulerAngles({0, 45, 0});
    EXPECT_FALSE(NavMesh::SamplePosition({-3.5f, 0, 0.5f}, 0.1f));
    EXPECT_TRUE(NavMesh::SamplePosition({-1.5f, 0, 0.5f}, 0.1f));
}

TEST_F(NavMeshTest, CarveOnlyStationaryLiftsWhileMovingAndReturnsAfterTheWait) {
    TwoRooms(false);
    NavMeshObstacle* door = Door();
    door->carveOnlyStationary = true;
    door->carvingTimeToStationary = 1.0f;
    Engine::Get().Frame();
    EXPECT_TRUE(door->isCarving()); // has not moved since it was enabled

    for (int i = 0; i < 10; ++i) { // slides 1 cm a frame past the threshold and back
        door->transform()->Translate({0, 0, (i < 5 ? 0.05f : -0.05f)}, Space::World);
        Engine::Get().Frame();
    }
    EXPECT_FALSE(door->isCarving());
    EXPECT_EQ(NavMesh::CalculatePath(kWest, kEast).status, NavMeshPathStatus::PathComplete);
    Engine::Get().RunFrames(20); // 0.67 s still
    EXPECT_FALSE(door->isCarving());
    Engine::Get().RunFrames(15); // past 1 s
    EXPECT_TRUE(door->isCarving());
    EXPECT_EQ(NavMesh::CalculatePath(kWest, kEast).status, NavMeshPathStatus::PathPartial);
}

TEST_F(NavMeshTest, SamplePositionFindsTheNearestPointOnlyWithinReach) {
    TwoRooms(false);
    auto hit = NavMesh::SamplePosition({-5, 1, 0}, 2);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->x, -5, 0.01f);
    EXPECT_NEAR(hit->y, 0, 0.03f);
    EXPECT_FALSE(NavMesh::SamplePosition({-5, 1, 30}, 2));  // far off the floor
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 3}, 0.2f)); // inside the wall and its keep-out
}

TEST_F(NavMeshTest, MeshLiesOnTheFloorWithinHalfACell) {
    // Agents stand where the mesh is: floating above the floor would show.
    for (float top : {0.0f, 0.02f, 1.234f}) {
        SCOPED_TRACE(top);
        Engine::Get().LoadSceneNow("NavEmptyScene");
        Box("Floor", {0, top - 0.5f, 0}, {10, 1, 10});
        Box("Step", {3, top - 0.22f, 3}, {2, 1.5f, 2}); // top at top + 0.53
        auto floor = NavMesh::SamplePosition({0, top, 0}, 1);
        auto step = NavMesh::SamplePosition({3, top + 0.53f, 3}, 1);
        ASSERT_TRUE(floor && step);
        EXPECT_NEAR(floor->y, top, 0.026f);
        EXPECT_NEAR(step->y, top + 0.53f, 0.026f);
    }
}

TEST_F(NavMeshTest, AgentOffTheMeshIsNotOnIt) {
    TwoRooms(false);
    GameObject* far = GameObject::Create("Far");
    far->transform()->SetPosition({-5, 0, 20});
    auto* lost = far->AddComponent<NavMeshAgent>();
    GameObject* near = GameObject::Create("Near");
    near->transform()->SetPosition({-5, 0, 0});
    auto* placed = near->AddComponent<NavMeshAgent>();
    EXPECT_FALSE(lost->isOnNavMesh());
    EXPECT_FALSE(lost->SetDestination(kEast));
    EXPECT_TRUE(placed->isOnNavMesh());
    Engine::Get().Frame();
    EXPECT_FALSE(lost->isOnNavMesh());
    EXPECT_EQ(far->transform()->position(), (Vector3{-5, 0, 20}));
    EXPECT_EQ(TakeWarnings().size(), 1u); // said once, not every frame

    lost->SetEnabled(false); // a disabled agent is off the mesh whatever its place
    placed->SetEnabled(false);
    EXPECT_FALSE(placed->isOnNavMesh());
}

TEST_F(NavMeshTest, SceneLoadRebuildsTheMeshFromTheNewScene) {
    ASSERT_TRUE(Engine::Get().LoadSceneNow("NavRoomA"));
    auto* nav = Engine::Get().GetModule<NavigationModule>();
    EXPECT_EQ(nav->lastBuild().tiles, 4); // the level's surface asks for 0.15 m cells
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, 0.5f));
    EXPECT_FALSE(NavMesh::SamplePosition({30, 0, 0}, 0.5f));
    auto* walker = GameObject::Find("Walker")->GetComponent<NavMeshAgent>();
    EXPECT_TRUE(walker->isOnNavMesh());

    ASSERT_TRUE(Engine::Get().LoadSceneNow("NavRoomB"));
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 0.5f));
    EXPECT_TRUE(NavMesh::SamplePosition({30, 0, 0}, 0.5f));
    EXPECT_EQ(nav->lastBuild().tiles, 1); // no surface: the default 0.2 m cells, 12.8 m tiles
}

// Loading a level again reuses its voxelised tiles: the mesh must be the same, carry no carve
// from the earlier run, and a level that differs must get its own.
TEST_F(NavMeshTest, LevelBuiltAgainGetsTheSameMeshWithoutEarlierCarves) {
    auto* nav = Engine::Get().GetModule<NavigationModule>();
    TwoRooms(false);
    NavMeshPath first = NavMesh::CalculatePath(kWest, kEast);
    EXPECT_TRUE(Reaches(first, kEast));
    int polygons = nav->lastBuild().polygons;

    Engine::Get().LoadSceneNow("NavEmptyScene");
    TwoRooms(false);
    Door();
    EXPECT_EQ(NavMesh::CalculatePath(kWest, kEast).status, NavMeshPathStatus::PathPartial);

    Engine::Get().LoadSceneNow("NavEmptyScene");
    TwoRooms(false);
    NavMeshPath again = NavMesh::CalculatePath(kWest, kEast);
    EXPECT_TRUE(Reaches(again, kEast));
    EXPECT_EQ(nav->lastBuild().polygons, polygons);
    ASSERT_EQ(again.corners.size(), first.corners.size());
    for (size_t i = 0; i < first.corners.size(); ++i)
        EXPECT_LT(Vector3::Distance(again.corners[i], first.corners[i]), 1e-5f) << i;

    Engine::Get().LoadSceneNow("NavEmptyScene");
    TwoRooms(false);
    Box("Crate", {0, 1, 0}, {0.6f, 2, 2.2f}, "LAYER_MAP_UNWALKABLE");
    EXPECT_EQ(NavMesh::CalculatePath(kWest, kEast).status, NavMeshPathStatus::PathPartial);
}

TEST_F(NavMeshTest, LevelAddedAfterTheLoadGetsItsMesh) {
    EXPECT_FALSE(NavMesh::available());
    TwoRooms(false); // source boxes enabled: rebuilt at the next query
    EXPECT_TRUE(NavMesh::available());
    EXPECT_TRUE(NavMesh::SamplePosition(kWest, 0.5f));
}

TEST_F(NavMeshTest, BadNavigationDataNamesFileObjectAndField) {
    struct Case {
        const char* scene;
        const char* object;
        const char* field;
    };
    for (const Case& c :
         {Case{"NavBadAgent", "Walker", "radius"}, Case{"NavBadObstacle", "Door", "size"},
          Case{"NavBadSurface", "Level", "cellSize"}, Case{"NavBadSource", "Floor", "size"}}) {
        SCOPED_TRACE(c.scene);
        mLog.clear();
        EXPECT_FALSE(Engine::Get().LoadSceneNow(c.scene));
        std::vector<std::string> errors = TakeWarnings();
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find(std::string(c.scene) + ".json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(std::string("object '") + c.object + "'"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(std::string("field '") + c.field + "'"), std::string::npos) << errors[0];
    }
}
