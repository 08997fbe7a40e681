/*
 * Drives navigation agents through small levels built in code and checks where they end up. A test
 * builds its level, places agents with Walker, sets destinations and runs frames, since agents
 * plan and move only as frames pass. Thirty frames make one second of game time at normal scale,
 * and the frame counts are chosen from that and the walking speed. Tests that loop over several
 * cases reload an empty scene first, so that no level or agent is left from the case before.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavLevel.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "support/TestEngine.h"

using namespace navtest;

namespace {

const Vector3 kWest{-5, 0, 0};
const Vector3 kEast{5, 0, 0};

// Compares positions on the ground plane only, so a height difference between an agent and its
// target does not count.
float Flat(const Vector3& a, const Vector3& b) {
    return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

NavMeshAgent* Walker(const char* name, const Vector3& at) {
    GameObject* go = GameObject::Create(name);
    // The position is set before the agent is added, so the agent starts on the mesh at that
    // place.
    go->transform()->SetPosition(at);
    return go->AddComponent<NavMeshAgent>();
}

} // namespace

class NavMeshAgentTest : public EngineTest {
protected:
    void SetUp() override {
        mResourceDir = FixtureDir() + "/navigation";
        EngineTest::SetUp();
    }
    void TearDown() override {
        // The time scale is global, and StepsInGameTime leaves it at 0; without this reset later
        // tests would stand still.
        Time::timeScale = 1;
        EngineTest::TearDown();
    }
};

TEST_F(NavMeshAgentTest, WalksToTheDestinationAndStopsWithinStoppingDistance) {
    for (float stopping : {0.0f, 1.5f}) {
        SCOPED_TRACE(stopping);
        Engine::Get().LoadSceneNow("NavEmptyScene");
        TwoRooms(false);
        NavMeshAgent* agent = Walker("Walker", kWest);
        agent->stoppingDistance = stopping;
        ASSERT_TRUE(agent->SetDestination(kEast));
        EXPECT_NEAR(agent->remainingDistance(), 10, 0.5f); // straight distance while planning
        float last = 1e9f;
        bool turnedEast = false;
        int frames = 0;
        // An agent that has not set off yet also has no speed, so the first 10 frames run
        // regardless. After that the loop ends once the agent stands, or at 300 frames if it never
        // does.
        for (; frames < 300 && (frames < 10 || agent->velocity().magnitude() > 0.01f); ++frames) {
            Engine::Get().Frame();
            float left = agent->remainingDistance();
            EXPECT_LE(left, last + 0.05f) << "frame " << frames;
            last = left;
            turnedEast |= agent->transform()->forward().x > 0.9f;
        }
        // 10 m at 3.5 m/s take about 2.9 s or 86 frames; the rest is room for planning, speeding
        // up and braking.
        EXPECT_LT(frames, 200); // ~10 m at 3.5 m/s
        EXPECT_TRUE(agent->hasPath());
        EXPECT_FALSE(agent->pathPending());
        EXPECT_NEAR(agent->remainingDistance(), stopping, 0.1f);
        EXPECT_NEAR(Flat(agent->transform()->position(), kEast), stopping, 0.1f);
        EXPECT_TRUE(turnedEast);
    }
}

TEST_F(NavMeshAgentTest, UpdatePositionOffLeavesTheTransform) {
    TwoRooms(false);
    NavMeshAgent* agent = Walker("Walker", kWest);
    agent->updatePosition = false;
    ASSERT_TRUE(agent->SetDestination(kEast));
    Engine::Get().RunFrames(45);
    EXPECT_EQ(agent->transform()->position(), kWest);
    EXPECT_GT(Flat(agent->nextPosition(), kWest), 2.0f); // the agent itself walked on

    agent->updatePosition = true; // the transform, untouched meanwhile, catches up
    Engine::Get().Frame();
    EXPECT_LT(Flat(agent->transform()->position(), agent->nextPosition()), 0.01f);
}

TEST_F(NavMeshAgentTest, StoppedAgentBrakesKeepsItsPathAndResumes) {
    TwoRooms(false);
    NavMeshAgent* agent = Walker("Walker", kWest);
    ASSERT_TRUE(agent->SetDestination(kEast));
    Engine::Get().RunFrames(20);
    agent->SetIsStopped(true);
    Engine::Get().RunFrames(20);
    // Taken after 20 frames of braking, so the next 10 frames must show no movement at all.
    Vector3 held = agent->transform()->position();
    Engine::Get().RunFrames(10);
    EXPECT_LT(Flat(agent->transform()->position(), held), 0.01f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_GT(agent->remainingDistance(), 3.0f);

    agent->SetIsStopped(false);
    Engine::Get().RunFrames(150);
    EXPECT_LT(Flat(agent->transform()->position(), kEast), 0.1f);
}

TEST_F(NavMeshAgentTest, StepsInGameTime) {
    // One second of game time moves the agent as far at any time scale; none when paused.
    float moved[3] = {};
    const float scales[3] = {1.0f, 0.5f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        Engine::Get().LoadSceneNow("NavEmptyScene");
        TwoRooms(false);
        NavMeshAgent* agent = Walker("Walker", kWest);
        // The target is 4 m away, more than 3.5 m/s covers in one second, so arrival cannot cut
        // the measured distance short.
        ASSERT_TRUE(agent->SetDestination({-5, 0, 4}));
        Time::timeScale = scales[i];
        // At half speed 60 frames give the same second of game time as 30 frames at full speed.
        Engine::Get().RunFrames(i == 1 ? 60 : 30);
        moved[i] = Flat(agent->transform()->position(), kWest);
    }
    EXPECT_GT(moved[0], 2.0f);
    EXPECT_NEAR(moved[1], moved[0], 0.1f * moved[0]);
    EXPECT_EQ(moved[2], 0.0f);
}

TEST_F(NavMeshAgentTest, ClosedDoorStopsTheWalkUntilItIsDisabled) {
    // Beyond the door, and in the doorway itself (under the door's carve while it is closed).
    for (const Vector3& target : {kEast, Vector3{0, 0, 0}}) {
        SCOPED_TRACE(target.x);
        Engine::Get().LoadSceneNow("NavEmptyScene");
        TwoRooms(false);
        NavMeshObstacle* door = Door();
        NavMeshAgent* agent = Walker("Walker", kWest);
        // The destination is accepted although the closed door blocks the way to it.
        ASSERT_TRUE(agent->SetDestination(target));
        Engine::Get().RunFrames(150);
        EXPECT_LT(agent->transform()->position().x, -0.3f); // waits in front of the door
        EXPECT_LT(agent->velocity().magnitude(), 0.05f);

        // No new destination is set after this: the agent has to notice the opened way and finish
        // the walk by itself.
        door->SetEnabled(false); // kicked open
        Engine::Get().RunFrames(150);
        EXPECT_LT(Flat(agent->transform()->position(), target), 0.1f);
    }
}

TEST_F(NavMeshAgentTest, CrowdKeepsAgentsApart) {
    TwoRooms(false);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 4; ++i) {
        agents.push_back(Walker("Walker", {-7.0f + i, 0, -3}));
        ASSERT_TRUE(agents.back()->SetDestination({-4, 0, 3}));
    }
    Engine::Get().RunFrames(150);
    for (size_t i = 0; i < agents.size(); ++i) {
        // Four agents cannot share one point, so arriving means standing close around it.
        EXPECT_LT(Flat(agents[i]->transform()->position(), {-4, 0, 3}), 1.5f);
        for (size_t j = i + 1; j < agents.size(); ++j) {
            EXPECT_GT(Flat(agents[i]->transform()->position(), agents[j]->transform()->position()), 0.5f);
        }
    }
}

TEST_F(NavMeshAgentTest, CrowdGrowsPastItsFirstSize) {
    Box("Field", {0, -0.5f, 0}, {30, 1, 30});
    ASSERT_TRUE(NavMesh::available()); // built before the agents come: the crowd starts small
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i)
        agents.push_back(Walker("Walker", {-12.0f + 1.2f * (i % 10), 0, -12.0f + 1.2f * (i / 10)}));
    for (NavMeshAgent* a : agents) {
        ASSERT_TRUE(a->isOnNavMesh());
        // Everyone gets the same offset, so the paths run side by side. The grid starts between
        // -12 and -1.2 on each axis, and its targets end at 8.8 at most, inside the field's edge
        // at 15.
        ASSERT_TRUE(a->SetDestination(a->transform()->position() + Vector3{10, 0, 10}));
    }
    Engine::Get().RunFrames(30);
    // Each agent must be walking, including those added after the crowd had to grow.
    for (NavMeshAgent* a : agents)
        EXPECT_GT(a->velocity().magnitude(), 1.0f);
}

TEST_F(NavMeshAgentTest, ChasesATargetThatMovesEveryStep) {
    TwoRooms(false);
    NavMeshAgent* chaser = Walker("Chaser", kWest);
    chaser->stoppingDistance = 0.5f;
    Vector3 target{-2, 0, -3};
    for (int i = 0; i < 240; ++i) {
        target.x = -2 + 6.0f * i / 240.0f; // 0.75 m/s eastwards, through the gap
        // Within 1.5 m of the wall the target keeps to z = 0, where the door gap is; elsewhere it
        // runs at z = -3 in the west and z = 3 in the east.
        target.z = std::fabs(target.x) < 1.5f ? 0 : (target.x < 0 ? -3.0f : 3.0f);
        // A new destination on each frame must not keep the agent from moving, as it would if
        // planning always began afresh from a standstill.
        ASSERT_TRUE(chaser->SetDestination(target));
        Engine::Get().Frame();
    }
    EXPECT_LT(Flat(chaser->transform()->position(), target), 1.0f);
}

TEST_F(NavMeshAgentTest, MovingTheTransformOrWarpingPutsTheAgentThere) {
    TwoRooms(false);
    NavMeshAgent* agent = Walker("Walker", kWest);
    ASSERT_TRUE(agent->SetDestination({-5, 0, 4}));
    Engine::Get().RunFrames(5);
    agent->transform()->SetPosition({4, 0, -4}); // spawned elsewhere by game code
    // The agent takes over the changed transform during this frame instead of pulling the object
    // back to its old place.
    Engine::Get().Frame();
    EXPECT_LT(Flat(agent->nextPosition(), {4, 0, -4}), 0.3f);
    EXPECT_TRUE(agent->isOnNavMesh());

    EXPECT_TRUE(agent->Warp({6, 0, 2}));
    // Warp moves the transform at once, with no frame in between.
    EXPECT_LT(Flat(agent->transform()->position(), {6, 0, 2}), 0.01f);
    EXPECT_FALSE(agent->Warp({6, 0, 40})); // no mesh there: stays
    EXPECT_LT(Flat(agent->transform()->position(), {6, 0, 2}), 0.01f);
    Engine::Get().RunFrames(150); // and still heads for its destination, now through the gap
    EXPECT_LT(Flat(agent->transform()->position(), {-5, 0, 4}), 0.1f);
}
