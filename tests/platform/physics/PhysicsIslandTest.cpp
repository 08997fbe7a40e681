#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/physics/PhysicsTestScene.h"
#include "support/TestEngine.h"

// The world's own island pass must solve exactly what Bullet's does: same islands asleep and
// awake, same groups, rows in the same order, so the same bits.
class PhysicsIslandTest : public EngineTest {
protected:
    void SetUp() override {
        mResourceDir = FixtureDir() + "/physics";
        EngineTest::SetUp();
    }

    struct Run {
        std::vector<std::string> digests;
        int fewestAwake = 1 << 30;
        int awakeAfterPush = 0;
    };

    // Rag-dolls and crate stacks (many islands) fall and come to rest; then an animated pusher
    // walks into a sleeping stack and wakes it. Crates sleep while the dolls are still awake.
    Run Simulate(bool ownIslands) {
        Relaunch();
        PhysicsSettings s = PhysicsSettings::Tuned();
        s.flatIslandSort = ownIslands;
        Physics::SetSettings(s);
        MakeFloor();
        for (float x : {-3.0f, 3.0f}) {
            GameObject* doll = Object::Instantiate(Resources::Load<Prefab>("Prefabs/Ragdoll"), {x, 1.5f, 0},
                                                   Quaternion::identity());
            for (Rigidbody* rb : doll->GetComponentsInChildren<Rigidbody>())
                rb->SetIsKinematic(false);
        }
        for (int stack = 0; stack < 3; ++stack) {
            for (int level = 0; level < 3; ++level) {
                Vector3 at{static_cast<float>(stack) * 1.5f - 1.5f, 0.3f + 0.62f * static_cast<float>(level),
                           3};
                MakeBody(MakeBox("Crate", at, {0.6f, 0.6f, 0.6f}), 2);
            }
        }
        GameObject* pusher = MakeBox("Pusher", {-1.5f, 0.5f, 5}, {0.8f, 0.8f, 0.8f});
        MakeBody(pusher, 10)->SetIsKinematic(true);
        Run run;
        for (int step = 0; step < 400; ++step) {
            if (step >= 300)
                pusher->transform()->SetPosition({-1.5f, 0.5f, 5 - 0.02f * static_cast<float>(step - 300)});
            Steps(1);
            if (step < 300) run.fewestAwake = std::min(run.fewestAwake, Physics::AwakeBodyCount());
            run.awakeAfterPush = std::max(run.awakeAfterPush, step >= 300 ? Physics::AwakeBodyCount() : 0);
            if (step % 10 == 9) run.digests.push_back(Physics::WorldDigest());
        }
        return run;
    }
};

TEST_F(PhysicsIslandTest, OwnIslandPassSolvesBitForBitAsBulletsDoes) {
    Run bullet = Simulate(false);
    Run own = Simulate(true);
    // The scene does what it is for: things fall asleep, and the pusher wakes some.
    EXPECT_LT(bullet.fewestAwake, 3);
    EXPECT_GT(bullet.awakeAfterPush, bullet.fewestAwake);
    ASSERT_EQ(own.digests.size(), bullet.digests.size());
    for (size_t i = 0; i < bullet.digests.size(); ++i)
        ASSERT_EQ(own.digests[i], bullet.digests[i]) << "after step " << (i + 1) * 10;
}
