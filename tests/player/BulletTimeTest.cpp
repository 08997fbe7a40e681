#include <gtest/gtest.h>

#include "player/BulletTimeController.h"
#include "player/PlayerWorld.h"

class BulletTimeTest : public PlayerWorld {
protected:
    BulletTimeController* Make() {
        auto* bt = GameObject::Create("BT")->AddComponent<BulletTimeController>();
        bt->DelExit = [this] { ++exits; };
        return bt;
    }
    // Frames of 1/30 s of real time until `seconds` after the start.
    void RunTo(double seconds) {
        while (Time::unscaledTime - start < seconds - 1e-6)
            Engine::Get().Frame();
    }
    double start = 0;
    int exits = 0;
};

// Real-time marks after entering: the five slow-down stages, the forced end at 1 s and the
// final exit at 2 s; the physics step follows the scale at every stage.
TEST_F(BulletTimeTest, StepsDownOnRealTimeThenForcesTheEnd) {
    BulletTimeController* bt = Make();
    start = Time::unscaledTime;
    bt->EnterBT(false);
    struct Mark {
        double at;
        float scale;
        bool inBT;
    };
    const Mark marks[] = {{0.05, 1, true},    {0.15, 0.8f, true},  {0.25, 0.5f, true},  {0.35, 0.3f, true},
                          {0.45, 0.1f, true}, {0.55, 0.05f, true}, {0.95, 0.05f, true}, {1.05, 1, true},
                          {1.95, 1, true},    {2.05, 1, false}};
    for (const Mark& m : marks) {
        if (m.at > 0.9 && m.at < 1) bt->EnterBT(false); // ignored: no restart of stages or timer
        RunTo(m.at);
        SCOPED_TRACE(m.at);
        EXPECT_FLOAT_EQ(Time::timeScale, m.scale);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime, m.scale * 0.02f);
        EXPECT_EQ(bt->IsInBT(), m.inBT);
    }
    EXPECT_EQ(exits, 1);
}

TEST_F(BulletTimeTest, ExitOutsideBulletTimeLeavesTheScaleAlone) {
    BulletTimeController* bt = Make();
    Time::timeScale = 0.7f;
    bt->ExitBT();
    EXPECT_FLOAT_EQ(Time::timeScale, 0.7f);
    EXPECT_EQ(exits, 0);
}

// A level reloaded inside bullet time (the controller destroyed) or a controller switched off
// gives the next level its normal speed.
TEST_F(BulletTimeTest, DestroyedOrDisabledInsideBulletTimeRestoresNormalSpeed) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy);
        BulletTimeController* bt = Make();
        bt->EnterBT(false);
        Frames(20);
        ASSERT_LT(Time::timeScale, 0.1f);
        if (destroy) {
            Object::Destroy(bt->gameObject());
        } else {
            bt->SetEnabled(false);
        }
        Frames(2);
        EXPECT_FLOAT_EQ(Time::timeScale, 1);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
        Frames(90);
        EXPECT_FLOAT_EQ(Time::timeScale, 1);
    }
}

// The player's BossBT enters bullet time; its end drops the lock target.
TEST_F(BulletTimeTest, BossBulletTimeEndsByDroppingThePlayersLockTarget) {
    ASSERT_TRUE(SpawnPlayer());
    GameObject* target = GameObject::Create("Focus");
    player->LockTarget(target->transform(), false, false);
    player->BossBT();
    EXPECT_TRUE(player->IsInBT());
    Frames(65);
    EXPECT_FALSE(player->IsInBT());
    EXPECT_FALSE(player->TargetTrans);
}
