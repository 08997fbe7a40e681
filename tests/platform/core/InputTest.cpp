#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "support/TestEngine.h"

namespace {

// Counts the pointer edges each kind of reader sees, and the step numbers of the physics ones.
class EdgeCounter : public MonoBehaviour {
public:
    void FixedUpdate() override {
        ++steps;
        if (Input::GetMouseButtonDown(0)) {
            ++fixedDowns;
            downStep = steps;
            heldAtDown = Input::GetMouseButton(0);
        }
        if (Input::GetMouseButtonUp(0)) {
            ++fixedUps;
            upStep = steps;
        }
    }
    void Update() override {
        frameDowns += Input::GetMouseButtonDown(0);
        frameUps += Input::GetMouseButtonUp(0);
    }
    int steps = 0, fixedDowns = 0, fixedUps = 0, frameDowns = 0, frameUps = 0;
    int downStep = -1, upStep = -1;
    bool heldAtDown = false;
};

struct EdgeCase {
    float scale;
    float fixedStep;
    bool sameFrame; // press and release between the same two frames
};

} // namespace

class InputTest : public EngineTest, public ::testing::WithParamInterface<EdgeCase> {};

// Every time scale bullet time uses (the step following the scale), and a slow scale whose
// step does not follow it, so most frames have no physics step at all.
TEST_P(InputTest, EachEdgeReachesOnePhysicsStepAndItsFrame) {
    const EdgeCase c = GetParam();
    auto* counter = GameObject::Create("counter")->AddComponent<EdgeCounter>();
    Time::timeScale = c.scale;
    Time::fixedDeltaTime = c.fixedStep;
    Engine::Get().RunFrames(3);
    if (c.sameFrame) {
        Input::PointerDown({10, 10});
        Input::PointerUp({10, 10});
    } else {
        Input::ScriptTap(Time::frameCount, {10, 10}, 1);
    }
    Engine::Get().RunFrames(120);
    EXPECT_EQ(counter->fixedDowns, 1);
    EXPECT_EQ(counter->fixedUps, 1);
    EXPECT_TRUE(counter->heldAtDown);
    EXPECT_LT(counter->downStep, counter->upStep); // never both in one step
    EXPECT_EQ(counter->frameDowns, 1);
    EXPECT_EQ(counter->frameUps, 1);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, InputTest,
                         ::testing::Values(EdgeCase{1, 0.02f, false}, EdgeCase{1, 0.02f, true},
                                           EdgeCase{0.8f, 0.016f, true}, EdgeCase{0.5f, 0.01f, false},
                                           EdgeCase{0.3f, 0.006f, true}, EdgeCase{0.1f, 0.002f, false},
                                           EdgeCase{0.05f, 0.001f, true}, EdgeCase{0.05f, 0.02f, true},
                                           EdgeCase{0.05f, 0.02f, false}));
