#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PileScene.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "support/TestEngine.h"

namespace {

float FastestBody(const std::vector<Rigidbody*>& bodies, bool spins) {
    float fastest = 0;
    for (const Rigidbody* rb : bodies) {
        fastest = std::max(fastest, rb->velocity().magnitude());
        if (spins) fastest = std::max(fastest, rb->angularVelocity().magnitude());
    }
    return fastest;
}

// The pile of 20 rag-dolls (beside 40 crates unless told otherwise), dropped and stepped for
// 3 s: the step at which everything is first asleep (-1: never), the largest speed of any body
// after that, and how many bodies are awake at the end.
struct Rest {
    int asleepAt = -1;
    float afterSleep = 0;
    int awakeAtEnd = 0;
};

Rest DropPile(const std::vector<Rigidbody*>& bodies, float dt) {
    Rest r;
    const int steps = static_cast<int>(3.0f / dt);
    for (int i = 0; i < steps; ++i) {
        Physics::Simulate(dt);
        if (r.asleepAt < 0 && Physics::AwakeBodyCount() == 0) r.asleepAt = i;
        if (r.asleepAt >= 0) r.afterSleep = std::max(r.afterSleep, FastestBody(bodies, true));
    }
    r.awakeAtEnd = Physics::AwakeBodyCount();
    return r;
}

using PhysicsRestTest = EngineTest;

// At the game's step and at 1/60 s the pile comes to rest within 3 s; asleep, nothing moves, and
// woken again it stays where it lies (no body jumps out of the pile).
TEST_F(PhysicsRestTest, RagdollPileComesToRestAndStaysPut) {
    for (float dt : {0.02f, 1.0f / 60}) {
        SCOPED_TRACE("step " + std::to_string(dt));
        Physics::SetSettings(PhysicsSettings::Tuned());
        std::vector<Rigidbody*> bodies = pile::Build({});
        Rest r = DropPile(bodies, dt);
        ASSERT_GE(r.asleepAt, 0);
        EXPECT_EQ(r.afterSleep, 0);
        for (Rigidbody* rb : bodies)
            rb->WakeUp();
        Physics::Simulate(dt);
        EXPECT_LT(FastestBody(bodies, false), Physics::settings().sleepLinear) << "m/s";
        Relaunch();
    }
}

// What makes it rest: the rag-dolls alone, at the game's step, are asleep at 3 s; without the
// limb joints' extra iterations or the fixed friction directions they are still creeping.
TEST_F(PhysicsRestTest, PileCreepsOnWithoutLimbIterationsOrFixedFrictionAxes) {
    struct Case {
        const char* name;
        void (*change)(PhysicsSettings&);
        bool rests;
    } cases[] = {
        {"tuned", [](PhysicsSettings&) {}, true},
        {"limb joints at the solver's iterations", [](PhysicsSettings& s) { s.limbJointIterations = 0; },
         false},
        {"friction along the sliding direction", [](PhysicsSettings& s) { s.fixedFrictionAxes = false; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsSettings s = PhysicsSettings::Tuned();
        c.change(s);
        Physics::SetSettings(s);
        pile::Layout dollsAlone;
        dollsAlone.crates = 0;
        std::vector<Rigidbody*> bodies = pile::Build(dollsAlone);
        EXPECT_EQ(DropPile(bodies, 0.02f).awakeAtEnd == 0, c.rests);
        Relaunch();
    }
}

} // namespace
