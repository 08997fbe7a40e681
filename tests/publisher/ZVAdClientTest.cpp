/*
 * Drives the ad client from both ends: native callbacks go in through NativeCallbacks::Deliver or
 * direct calls, and the effects are read back from static events, load counters, the audio pause
 * flag and the calls recorded by a scripted bridge. Handlers here capture locals by reference, so
 * they must be gone before anything raises the event after the test body ends; the fixture clears
 * the events, and some tests unsubscribe sooner. Tests that cross threads call Loom::Current() on
 * the main thread first and then step engine frames, because the handed-over work takes effect
 * only during a frame.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "flow/GameLogic.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/native/Loom.h"
#include "platform/native/NativeCallbacks.h"
#include "publisher/PublisherTest.h"
#include "publisher/ZelvoInterstitialTimer.h"

namespace {

// A native side that answers every activity call with a chosen text and records the calls.
class ScriptedActivity : public NativeBridge {
public:
    // An empty optional plays a Java null, which is a different answer from the empty string.
    std::optional<std::string> answer;
    std::vector<std::string> calls;
    JavaResult GetStaticObject(const std::string&, const std::string&) override {
        return JavaResult::Text("a");
    }
    JavaResult CallMethod(const std::string&, const std::string& method,
                          const std::vector<std::string>& args) override {
        // Only the first argument is kept: {"12"} is recorded as "U3D_OnResultShow:12", and a call
        // without arguments as the bare method name.
        calls.push_back(method + (args.empty() ? "" : ":" + args[0]));
        return {answer, {}};
    }
    JavaResult CallStatic(const std::string&, const std::string&, const std::vector<std::string>&) override {
        return JavaResult::Null();
    }
};

} // namespace

using ZVAdClientTest = PublisherTest;

// Each thread removes its handler when i is odd and keeps it when i is even, so 8 * 200 / 2 = 800
// handlers must remain after the join.
TEST_F(ZVAdClientTest, SubscriptionsFromManyThreadsAtOnceLoseNoHandler) {
    constexpr int kThreads = 8, kEach = 200;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    // Sized before the threads start, so each thread appends to its own inner vector and no lock
    // is needed.
    std::vector<std::vector<ZVStaticEvent<>::Handle>> kept(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                auto h = ZVAdClient::InterAdClose.Subscribe([&] { ++calls; });
                if (i % 2) {
                    ZVAdClient::InterAdClose.Unsubscribe(h);
                } else {
                    kept[t].push_back(h);
                }
                ZVAdClient::InterAdClose.Invoke(); // raising meanwhile is safe too
            }
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(ZVAdClient::InterAdClose.Count(), size_t(kThreads * kEach / 2));
    // The raises inside the threads ran the handlers an unpredictable number of times. Counting
    // restarts here so that one raise must add exactly 800.
    calls = 0;
    ZVAdClient::InterAdClose.Invoke();
    EXPECT_EQ(calls.load(), kThreads * kEach / 2);
}

// The first handler leaves while the event is being raised. The second one, subscribed after it,
// must still be reached in that same raise, hence 2 calls for it against 1 for the first.
TEST_F(ZVAdClientTest, OneShotHandlerThatUnsubscribesItselfIsNotCalledAgain) {
    ZVAdClient::RewardVideoComplete.Invoke(true); // no subscriber: nothing happens
    std::vector<bool> got;
    int others = 0;
    // Declared before the lambda, which reads it by reference; by the time the event is raised it
    // holds the handle that Subscribe returned.
    ZVStaticEvent<bool>::Handle self = 0;
    self = ZVAdClient::RewardVideoComplete.Subscribe([&](bool ok) {
        ZVAdClient::RewardVideoComplete.Unsubscribe(self);
        got.push_back(ok);
    });
    ZVAdClient::RewardVideoComplete.Subscribe([&](bool) { ++others; });
    ZVAdClient::RewardVideoComplete.Invoke(true);
    ZVAdClient::RewardVideoComplete.Invoke(true);
    EXPECT_EQ(got, std::vector<bool>{true});
    EXPECT_EQ(others, 2);
}

// The comparison is case-sensitive and the two callbacks accept different words: "true" for one,
// "True" for the other. A word that is refused still raises the event, once and with false, so a
// waiting caller gets its answer.
TEST_F(ZVAdClientTest, OnlyTheExactSuccessWordOfEachCallbackGrantsTheReward) {
    struct Case {
        bool finished; // FinishedPlayingMovieAd, else Android_VideoClose
        const char* word;
        bool reward;
    };
    const Case cases[] = {{true, "true", true},  {true, "True", false},  {true, "", false},
                          {false, "True", true}, {false, "true", false}, {false, "TRUE", false}};
    ZVAdClient* ads = ZVAdClient::Instance();
    for (const Case& c : cases) {
        std::vector<bool> got;
        auto h = ZVAdClient::RewardVideoComplete.Subscribe([&](bool ok) { got.push_back(ok); });
        c.finished ? ads->FinishedPlayingMovieAd(c.word) : ads->Android_VideoClose(c.word);
        // The handler refers to this iteration's vector, so it has to leave before the next case
        // raises the event.
        ZVAdClient::RewardVideoComplete.Unsubscribe(h);
        EXPECT_EQ(got, std::vector<bool>{c.reward}) << c.finished << " " << c.word;
    }
}

TEST_F(ZVAdClientTest, IsReadyVideoOnlyForTheExactAnswerAndCallsCarryTheirArguments) {
    ScriptedActivity native;
    // The bridge is process-wide and native lives on this stack, so the previous one is kept and
    // installed again before the test returns.
    NativeBridge* standIn = NativeBridge::Current();
    NativeBridge::Install(&native);
    ZVAdClient* ads = ZVAdClient::Instance();
    struct Case {
        std::optional<std::string> answer;
        bool ready;
    };
    for (const Case& c : {Case{"true", true}, Case{"TRUE", false}, Case{"True", false}, Case{"", false},
                          Case{std::nullopt, false}}) {
        native.answer = c.answer;
        EXPECT_EQ(ads->IsReadyVideo(), c.ready) << c.answer.value_or("null");
    }
    native.answer.reset();
    // Drops the calls recorded by the readiness queries above, leaving only the four requests
    // below to compare.
    native.calls.clear();
    ads->OnResultShow(true, 12);
    ads->OnContinueGame();
    ads->ShowVideo();
    ads->ShowInterstitial("e", "k", "v");
    NativeBridge::Install(standIn);
    // The level number is the first argument of the result call, not the bool, and the three
    // strings given to ShowInterstitial are not sent on, as an argument would show up after a
    // colon.
    EXPECT_EQ(native.calls, (std::vector<std::string>{"U3D_OnResultShow:12", "U3D_OnContinueGame",
                                                      "U3D_ShowVideo", "U3D_ShowInterstitial"}));
}

// A failed load takes one from its counter, and a failure that finds 0 starts again at 3, giving
// 2, 1, 0, 3, 2. Both counters stand at 2 after the loop, so reading 3 later shows that a
// successful load refills them.
TEST_F(ZVAdClientTest, LoadBudgetsCountDownAndStartOver) {
    ZVAdClient* ads = ZVAdClient::Instance();
    std::vector<int> videos, inters;
    for (int i = 0; i < 5; ++i) {
        NativeCallbacks::Deliver(ZVAdClient::LISTENER, "OnRewardFailToLoad");
        NativeCallbacks::Deliver(ZVAdClient::LISTENER, "OnInterstitialFailToLoad");
        videos.push_back(ads->videoCount);
        inters.push_back(ads->interstitialCount);
    }
    EXPECT_EQ(videos, (std::vector<int>{2, 1, 0, 3, 2}));
    EXPECT_EQ(inters, videos);
    int loaded = 0;
    ZVAdClient::RewardVideoLoaded.Subscribe([&] { ++loaded; });
    NativeCallbacks::Deliver(ZVAdClient::LISTENER, "OnRewardLoaded");
    NativeCallbacks::Deliver(ZVAdClient::LISTENER, "OnInterstitialLoaded");
    EXPECT_EQ(ads->videoCount, 3);
    EXPECT_EQ(ads->interstitialCount, 3);
    // Two loads were delivered, but only the rewarded one raises RewardVideoLoaded.
    EXPECT_EQ(loaded, 1);
}

TEST_F(ZVAdClientTest, AdStartPausesAudioOnTheMainThreadAndAdCloseRestartsTheIntervalClock) {
    ZVAdClient* ads = ZVAdClient::Instance();
    Loom::Current();
    AudioListener::pause = false;
    std::thread([] {
        NativeCallbacks::Deliver(ZVAdClient::LISTENER, "OnInterstitialShow");
        NativeCallbacks::Deliver(ZVAdClient::LISTENER, "OnInterstitialClose");
    }).join();
    // Both callbacks have returned by now, yet nothing changes until the main thread runs a frame.
    EXPECT_FALSE(AudioListener::pause);
    Time::time = 40;
    Engine::Get().Frame();
    EXPECT_TRUE(AudioListener::pause);
    // Time was moved to 40 after the callbacks were delivered, so a match shows that the clock
    // restarts at the time of the frame that runs the work, not at delivery.
    EXPECT_NEAR(ZelvoInterstitialTimer::Instance()->startedTime, Time::time, 1e-3);
    std::thread([] { NativeCallbacks::Deliver(ZVAdClient::LISTENER, "pauseGame", "false"); }).join();
    EXPECT_TRUE(AudioListener::pause); // handed to the main thread
    Engine::Get().Frame();
    EXPECT_FALSE(AudioListener::pause);
    // Called directly on the main thread, pauseGame acts at once and needs no frame.
    ads->pauseGame(true);
    EXPECT_TRUE(AudioListener::pause);
    ads->pauseGame(false);
}

// The whole road of a rewarded video: asked through the ad client, played by the stand-in,
// the result delivered from the stand-in's thread to the level run, the event on the main thread.
TEST_F(ZVAdClientTest, RewardedVideoThroughTheStandInRaisesTheEventOnTheMainThread) {
    DesktopSdk* sdk = DesktopSdk::Get();
    DesktopSdk::Settings s = sdk->GetSettings();
    s.videoLoadSeconds = 0.5f;
    s.videoSeconds = 3;
    sdk->SetSettings(s);
    Loom::Current();
    GameObject::Create("Game")->AddComponent<GameLogic>();
    ZVAdClient* ads = ZVAdClient::Instance();
    ads->InitSdk();
    Engine::Get().RunFrames(20);
    sdk->WaitIdle();
    ASSERT_TRUE(ads->IsReadyVideo());

    std::vector<bool> results;
    std::vector<std::thread::id> threads;
    ZVStaticEvent<bool>::Handle h = 0;
    h = ZVAdClient::RewardVideoComplete.Subscribe([&](bool ok) {
        ZVAdClient::RewardVideoComplete.Unsubscribe(h);
        results.push_back(ok);
        threads.push_back(std::this_thread::get_id());
    });
    ads->ShowVideo();
    for (int frame = 0; frame < 200 && results.empty(); ++frame) {
        Engine::Get().Frame();
        sdk->WaitIdle();
    }
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_GE(Time::unscaledTime, 3.0); // the video played its length
    EXPECT_TRUE(Logged("onRewardedComplete: true"));
}
