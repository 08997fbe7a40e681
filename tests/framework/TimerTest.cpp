#include <gtest/gtest.h>

#include "framework/TimerManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "support/TestEngine.h"

class TimerTest : public EngineTest {
protected:
    TimerManager* Timers() { return TimerManager::Instance(); }
    // Frames until the callback has run `count` times (or the cap).
    int FramesUntil(const int& fired, int count, int cap = 1000) {
        int frames = 0;
        while (fired < count && frames < cap) {
            Engine::Get().Frame();
            frames++;
        }
        return frames;
    }
};

TEST_F(TimerTest, GameTimeFollowsTheTimeScaleRealTimeDoesNot) {
    int game = 0, real = 0;
    Time::timeScale = 0.1f;
    Timers()->Schedule([&] { game++; }, 0.5f, 1, false);
    Timers()->Schedule([&] { real++; }, 0.5f, 1, true);
    // 0.5 s of real time at 30 frames a second, within a frame of float rounding.
    EXPECT_NEAR(FramesUntil(real, 1), 15, 1);
    EXPECT_EQ(game, 0);
    FramesUntil(game, 1);
    EXPECT_NEAR(static_cast<double>(Time::frameCount), 150, 1); // 5 s of real time in all
}

TEST_F(TimerTest, ZeroSecondsFiresInsideTheStartingCall) {
    int fired = 0;
    Timers()->Schedule([&] { fired++; }, 0, 1, false);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, RepeatsFireOncePerFrameHowLongTheFrame) {
    int fired = 0;
    Timers()->Schedule([&] { fired++; }, 0.1f, 5, false);
    Timers()->Tick(1.0f, 1.0f);
    EXPECT_EQ(fired, 1);
    for (int i = 0; i < 10; ++i)
        Timers()->Tick(0.1f, 0.1f);
    EXPECT_EQ(fired, 5);
}

TEST_F(TimerTest, TimerMadeByACallbackIsTickedInTheSameWalk) {
    int inner = 0;
    Timers()->Schedule([&] { Timers()->Schedule([&] { inner++; }, 0.15f, 1, false); }, 0.1f, 1, false);
    Timers()->Tick(0.1f, 0.1f); // outer fires; inner loses this step already (0.05 left)
    EXPECT_EQ(inner, 0);
    Timers()->Tick(0.06f, 0.06f);
    EXPECT_EQ(inner, 1);
}

TEST_F(TimerTest, ClearAllStopsEveryTimerEvenOneDueThisFrame) {
    int fired = 0;
    auto kept = Timers()->CreateTimerUnit();
    kept->StartCD([&] { fired++; }, 0.1f, 1, false, false);
    Timers()->Schedule([&] { fired++; }, 0.1f, 1, false);
    Timers()->ClearAll();
    Timers()->Tick(1, 1);
    EXPECT_EQ(Timers()->_TimerCount, 2); // counted at the start of the tick that drops them
    Timers()->Tick(1, 1);
    EXPECT_EQ(Timers()->_TimerCount, 0);
    EXPECT_EQ(fired, 0);
    // A destroyed timer started again is never ticked (only a zero start still fires at once).
    kept->StartCD([&] { fired++; }, 0.1f, 1, false, false);
    Timers()->Tick(1, 1);
    EXPECT_EQ(fired, 0);
}

TEST_F(TimerTest, CancelledTimerNeverFiresAndCanStartAgain) {
    int fired = 0;
    auto t = Timers()->CreateTimerUnit();
    t->StartCD([&] { fired++; }, 0.2f, 1, false, false);
    t->CancelCD();
    Timers()->Tick(1, 1);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(t->IsRunning());
    t->StartCD([&] { fired++; }, 0.2f, 1, false, false);
    Timers()->Tick(0.25f, 0.25f);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(t->IsAvailable()); // a kept timer is not destroyed by its last run
}
