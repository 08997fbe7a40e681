/*
 * Tests the base behaviour of things that can be kicked or grabbed, through a small subclass that
 * fills in its hooks: the tag, the kicked mark, the timed pull and the kick direction.
 */
#include <gtest/gtest.h>

#include "objects/KickableUnit.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/TestEngine.h"

namespace {
// A unit that uses its own transform for both roles, as a prop does.
class TestUnit : public KickableUnit {
public:
    void SetAlwaysKickable(bool v) { mAlwaysKickable = v; }
    int grabs = 0;

protected:
    // This runs as the component wakes, so both transforms are in place before a test calls
    // GrabTo.
    void AwakeInit() override {
        mMainDragTrans = transform();
        mRealGrabTrans = transform();
    }
    void HandleGrab() override { grabs++; }
};
} // namespace

class KickableUnitTest : public EngineTest {
protected:
    TestUnit* Make() { return GameObject::Create("Unit")->AddComponent<TestUnit>(); }
    void Frames(int n) { Engine::Get().RunFrames(n); }
};

TEST_F(KickableUnitTest, StartsKickableAndTheTagFollowsEnableKickable) {
    TestUnit* u = Make();
    EXPECT_EQ(u->gameObject()->tag, KickableUnit::KICKABLE_TAG);
    EXPECT_EQ(u->GrabableTrans(), u->transform());
    u->EnableKickable(false);
    EXPECT_EQ(u->gameObject()->tag, KickableUnit::UNKICKABLE_TAG);
    EXPECT_FALSE(u->HasBeenKicked());
}

TEST_F(KickableUnitTest, KickMarksTheUnitUnlessAlwaysKickable) {
    TestUnit* once = Make();
    once->Kicked(nullptr);
    EXPECT_TRUE(once->HasBeenKicked());
    TestUnit* always = Make();
    always->SetAlwaysKickable(true);
    for (int i = 0; i < 3; ++i)
        always->Kicked(nullptr);
    EXPECT_FALSE(always->HasBeenKicked());
}

// The pull waits 0.1 s, then moves for the rest of pTime, and reports its arrival once.
TEST_F(KickableUnitTest, GrabToWaitsThenMovesAndCompletesOnArrival) {
    TestUnit* u = Make();
    int done = 0;
    // Of the 0.5 s, 0.1 s is waiting and 0.4 s moving. Frames of 1/30 s put the checks at 0.07 s,
    // 0.3 s and 0.53 s: still waiting, under way, arrived.
    ASSERT_TRUE(u->GrabTo({0, 0, 3}, 0.5f, [&done] { done++; }));
    EXPECT_EQ(u->grabs, 1);
    Frames(2); // inside the 0.1 s wait
    EXPECT_FLOAT_EQ(u->transform()->position().z, 0);
    Frames(7);
    EXPECT_GT(u->transform()->position().z, 0);
    EXPECT_EQ(done, 0);
    Frames(7);
    EXPECT_FLOAT_EQ(u->transform()->position().z, 3);
    EXPECT_EQ(done, 1);
}

TEST_F(KickableUnitTest, KickDirectionTiltsForwardUpwards) {
    GameObject* kicker = GameObject::Create("Kicker");
    Vector3 d = KickableUnit::KickDirection(kicker->transform());
    // An unturned kicker faces +z, so the direction is (0, 0.2, 1) brought to length 1, about (0,
    // 0.196, 0.981); scaling keeps y / z at 0.2.
    EXPECT_NEAR(d.y / d.z, 0.2f, 1e-5f);
    EXPECT_NEAR(d.magnitude(), 1, 1e-5f);
}
