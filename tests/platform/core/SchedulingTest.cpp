/*
 * Checks three ways of putting work off or passing it on: coroutines, delayed method calls and
 * events. Waiter logs its steps, and the timing tests count frames until an entry appears. With a
 * frame of 1/30 s, game time moves by that amount times timeScale, while real time ignores the
 * scale. Routines and delayed calls end with their object; an event is a list of handlers that
 * they may change while it is being raised.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/TestEngine.h"

namespace {

class Waiter : public MonoBehaviour {
public:
    std::vector<std::string> log;
    Routine Run() {
        log.push_back("begin");
        co_await WaitForSeconds{1.0f};
        log.push_back("game 1s");
        co_await WaitForSecondsRealtime{0.5f};
        log.push_back("real 0.5s");
        co_await NextFrame{};
        log.push_back("next frame");
    }
    void Ping() { log.push_back("ping"); }
    void Pong() { log.push_back("pong"); }
};

} // namespace

class SchedulingTest : public EngineTest {
protected:
    Waiter* Make() { return GameObject::Create("w")->AddComponent<Waiter>(); }
    // Returns how many frames it ran before the entry was in the log, 0 if it was there already
    // and -1 when the checks run out.
    static int FramesUntil(const std::vector<std::string>& log, const std::string& entry, int cap = 500) {
        for (int i = 0; i < cap; ++i) {
            if (std::find(log.begin(), log.end(), entry) != log.end()) return i;
            Engine::Get().Frame();
        }
        return -1;
    }
};

TEST_F(SchedulingTest, RoutineWaitsGameTimeThenRealTime) {
    Waiter* w = Make();
    w->StartCoroutine(w->Run());
    EXPECT_EQ(w->log, std::vector<std::string>{"begin"}); // runs to its first wait inside the call
    Time::timeScale = 0.5f;
    // At half speed a frame is 1/60 s of game time, so 1 s takes 60 frames; the 0.5 s of real time
    // takes 15 whatever the scale. One frame either way allows for rounding.
    EXPECT_NEAR(FramesUntil(w->log, "game 1s"), 60, 1);
    EXPECT_NEAR(FramesUntil(w->log, "real 0.5s"), 15, 1);
    EXPECT_EQ(FramesUntil(w->log, "next frame"), 1);
}

TEST_F(SchedulingTest, RoutinesEndWithTheirObjectOrItsDeactivation) {
    Waiter* a = Make();
    a->StartCoroutine(a->Run());
    Object::Destroy(a->gameObject());
    Engine::Get().RunFrames(40); // the routine's frame is freed with the object (checked by ASan)

    Waiter* b = Make();
    b->StartCoroutine(b->Run());
    b->gameObject()->SetActive(false);
    b->gameObject()->SetActive(true);
    // About 1.33 s, longer than the 1 s wait, so a routine that reactivation had resumed would
    // show up in the log.
    Engine::Get().RunFrames(40);
    EXPECT_EQ(b->log, std::vector<std::string>{"begin"});
}

TEST_F(SchedulingTest, DelayedCallsRunInGameTimeAndCancelByMethod) {
    Waiter* w = Make();
    w->Invoke(&Waiter::Ping, 0.5f);
    w->Invoke(&Waiter::Pong, 0.5f);
    EXPECT_TRUE(w->IsInvoking(&Waiter::Ping));
    w->CancelInvoke(&Waiter::Pong);
    EXPECT_FALSE(w->IsInvoking(&Waiter::Pong));
    EXPECT_NEAR(FramesUntil(w->log, "ping"), 15, 1);
    // Another second shows that Ping runs just once and that the cancelled Pong does not come.
    Engine::Get().RunFrames(30);
    EXPECT_EQ(w->log, std::vector<std::string>{"ping"});
    w->Invoke(&Waiter::Ping, 0.1f);
    Object::Destroy(w->gameObject());
    Engine::Get().RunFrames(10); // dies with its object
}

TEST_F(SchedulingTest, HandlerThatUnsubscribesWhileRaisedIsNotCalledAgain) {
    Event<int> e;
    std::vector<std::string> calls;
    // Declared ahead because the first handler captures it by reference; by the time of a raise
    // both handles are filled in.
    Event<int>::Handle second = 0;
    Event<int>::Handle first = e.Subscribe([&](int) {
        calls.push_back("first");
        e.Unsubscribe(first);
        e.Unsubscribe(second);
    });
    second = e.Subscribe([&](int) { calls.push_back("second"); });
    e.Subscribe([&](int v) { calls.push_back("third " + std::to_string(v)); });
    e.Invoke(1);
    e.Invoke(2);
    std::vector<std::string> expected = {"first", "third 1", "third 2"};
    EXPECT_EQ(calls, expected);
}

// Handlers that change the list while it is walked: one subscribed meanwhile runs from the next
// raise on, a nested raise sees the same list, and a clear stops the rest of the walk.
TEST_F(SchedulingTest, HandlersChangingTheEventWhileRaised) {
    Event<int> e;
    std::vector<std::string> calls;
    bool added = false;
    e.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // The late handler gets added inside this nested raise, so it misses both 10 and the outer
        // 1 and first runs for 2.
        if (v == 1) e.Invoke(10);
        if (!added) {
            added = true;
            e.Subscribe([&](int w) { calls.push_back("late " + std::to_string(w)); });
        }
        // The clear skips second and late for 3 and leaves no handler for 4.
        if (v == 3) e.Clear();
    });
    e.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
    for (int v : {1, 2, 3, 4})
        e.Invoke(v);
    std::vector<std::string> expected = {"first 1", "first 10", "second 10", "second 1",
                                         "first 2", "second 2", "late 2",    "first 3"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(e.Count(), 0u);
}
