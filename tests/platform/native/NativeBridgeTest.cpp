#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/native/AndroidJavaClass.h"
#include "platform/native/DesktopAdOverlay.h"
#include "platform/native/DesktopSdk.h"
#include "platform/native/Loom.h"
#include "platform/native/NativeCallbacks.h"
#include "platform/native/NativeMessages.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

namespace {

// A receiver of native messages, as the level run's logic is.
class NativeReceiver : public MonoBehaviour {
public:
    void onRewardedComplete(const std::string& ret) {
        // Written without a lock, which holds only because messages are delivered inside Frame on
        // the main thread. The thread id is kept so that a test can prove this.
        results.push_back(ret);
        mainThread = std::this_thread::get_id();
    }
    std::vector<std::string> results;
    std::thread::id mainThread;
};

} // namespace

KL_REGISTER(NativeReceiver, MonoBehaviour) {
    // Registration makes the method reachable by its string name; a message for a name that is not
    // registered is dropped.
    t.Method("onRewardedComplete", &NativeReceiver::onRewardedComplete);
}

using NativeBridgeTest = EngineTest;

TEST_F(NativeBridgeTest, LoomRunsWorkFromManyThreadsOnTheMainThreadInALaterFrame) {
    // Called on the main thread before any worker starts; later calls must return the same
    // instance.
    Loom::Current();
    EXPECT_EQ(Loom::Current(), Loom::Current());
    const auto main = std::this_thread::get_id();
    std::atomic<int> ran{0};
    // Atomic because a step run on the wrong thread would count from there, and that is the very
    // failure this counter has to report.
    std::atomic<int> offMain{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i) {
                Loom::QueueOnMainThread(
                    [&](const std::string& p) {
                        if (std::this_thread::get_id() != main || p != "x") ++offMain;
                        ++ran;
                    },
                    "x");
            }
        });
    }
    // Joining first means that all 4 x 250 steps are queued before the frame, so a single Frame
    // must run 1000. It also ends every use of the captured locals by the workers.
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(ran.load(), 0); // nothing runs on the queuing threads
    Engine::Get().Frame();
    EXPECT_EQ(ran.load(), 1000);
    EXPECT_EQ(offMain.load(), 0);

    // A step queued by a running step waits for the next frame.
    int second = 0;
    // The frame runs only what was queued before it began its steps. If it drained the queue until
    // empty, a step that queues itself again would keep the frame from ending.
    Loom::QueueOnMainThread(
        [&](const std::string&) { Loom::QueueOnMainThread([&](const std::string&) { ++second; }, ""); }, "");
    Engine::Get().Frame();
    EXPECT_EQ(second, 0);
    Engine::Get().Frame();
    EXPECT_EQ(second, 1);
}

TEST_F(NativeBridgeTest, MessagesReachAMethodByNameOnTheMainThreadOrAreDroppedWithAWarning) {
    GameObject* go = GameObject::Create("Receiver");
    auto* r = go->AddComponent<NativeReceiver>();
    std::thread([] {
        NativeMessages::Send("Receiver", "onRewardedComplete", "true");
        NativeMessages::Send("Nobody", "onRewardedComplete", "true");
        NativeMessages::Send("Receiver", "noSuchMethod", "");
    }).join();
    // The sending thread has ended, yet nothing has arrived: delivery waits for the frame.
    EXPECT_TRUE(r->results.empty());
    Engine::Get().Frame();
    EXPECT_EQ(r->results, std::vector<std::string>{"true"});
    EXPECT_EQ(r->mainThread, std::this_thread::get_id());
    // One warning for the unknown object and one for the unknown method; the delivered message
    // gives none.
    EXPECT_EQ(TakeWarnings().size(), 2u);
}

TEST_F(NativeBridgeTest, AndroidCallsReportMissingClassesFieldsAndMethodsAsExceptions) {
    std::string error;
    AndroidJavaObject activity = AndroidJavaClass::CurrentActivity(&error);
    ASSERT_FALSE(activity.IsNull()) << error;
    // A failed call is reported in its result, so callers must ask threw() instead of catching a
    // C++ exception.
    EXPECT_TRUE(activity.CallString("U3D_NoSuchThing").threw());
    EXPECT_TRUE(AndroidJavaClass("com.example.Missing").CallStaticString("getValueByKey", {"k"}).threw());
    EXPECT_TRUE(AndroidJavaClass(AndroidJavaClass::PLAYER_CLASS).GetStatic("nothing", &error).IsNull());
    EXPECT_NE(error.find("NoSuchField"), std::string::npos);
    // A call on a null object also comes back as thrown rather than crashing.
    EXPECT_TRUE(AndroidJavaObject().Call("U3D_ShowVideo").threw());
}

TEST_F(NativeBridgeTest, StandInVideoLoadsPlaysAndReportsFromItsOwnThread) {
    DesktopSdk* sdk = DesktopSdk::Get();
    ASSERT_NE(sdk, nullptr);
    DesktopSdk::Settings s = sdk->GetSettings();
    // Frames here simulate about a thirtieth of a second each, so 31 frames pass the one-second
    // load and 61 pass the two-second video.
    s.videoLoadSeconds = 1;
    s.videoSeconds = 2;
    s.rewardReceiverObject = "Receiver";
    sdk->SetSettings(s);
    auto* r = GameObject::Create("Receiver")->AddComponent<NativeReceiver>();
    std::vector<std::pair<std::string, std::thread::id>> callbacks;
    std::mutex m;
    NativeCallbacks::Register(DesktopSdk::AD_LISTENER, [&](const std::string& method, const std::string&) {
        // The listener is called on the SDK's thread, so the list it shares with the test needs
        // the lock.
        std::lock_guard lock(m);
        callbacks.emplace_back(method, std::this_thread::get_id());
    });
    AndroidJavaObject activity = AndroidJavaClass::CurrentActivity();
    EXPECT_EQ(activity.CallString("U3D_IsReadyVideo").value, "false");
    Engine::Get().RunFrames(31); // a little over a second of simulated real time
    EXPECT_EQ(activity.CallString("U3D_IsReadyVideo").value, "true");
    activity.Call("U3D_ShowVideo");
    // Showing uses up the loaded video; another has to load before the next show.
    EXPECT_EQ(activity.CallString("U3D_IsReadyVideo").value, "false");
    Engine::Get().RunFrames(61);
    sdk->WaitIdle();
    // The reward travels as a queued message, so it needs this frame to reach the receiver even
    // after the SDK is idle.
    Engine::Get().Frame();
    EXPECT_EQ(r->results, std::vector<std::string>{"true"});

    // Skipped early: no reward; a video asked for before it has loaded again fails to play.
    activity.Call("U3D_ShowVideo");
    // Lets the refusal be handled before the frames below load the next video, so that the failure
    // comes ahead of OnRewardLoaded in the list.
    sdk->WaitIdle();
    Engine::Get().RunFrames(31);
    activity.Call("U3D_ShowVideo");
    sdk->SkipVideo();
    sdk->WaitIdle();
    Engine::Get().Frame();
    EXPECT_EQ(r->results, (std::vector<std::string>{"true", "false"}));
    // The listener captures locals by reference, so it must be gone before they are. After this
    // the list is read without the lock.
    NativeCallbacks::Unregister(DesktopSdk::AD_LISTENER);

    std::vector<std::string> methods;
    for (const auto& [method, thread] : callbacks) {
        methods.push_back(method);
        EXPECT_NE(thread, std::this_thread::get_id()) << method;
    }
    // The order covers three attempts: a full showing, the refused one, and the skipped one after
    // a reload. Names are compared exactly, uneven spelling included.
    EXPECT_EQ(methods, (std::vector<std::string>{"OnRewardLoaded", "OnRewardPlay", "OnrewwardClose",
                                                 "pauseGame", "OnrewardFailToPlay", "OnRewardLoaded",
                                                 "OnRewardPlay", "OnrewwardClose", "pauseGame"}));
    EXPECT_FALSE(sdk->CallLog().empty());
}

TEST_F(NativeBridgeTest, StandInShowsInterstitialsByItsOwnRule) {
    DesktopSdk* sdk = DesktopSdk::Get();
    DesktopSdk::Settings s = sdk->GetSettings();
    s.interstitialFromLevel = 3;
    s.interstitialIntervalSeconds = 1;
    s.interstitialSeconds = 1;
    sdk->SetSettings(s);
    AndroidJavaObject activity = AndroidJavaClass::CurrentActivity();
    Engine::Get().RunFrames(40);
    activity.Call("U3D_OnResultShow", {"2"});
    // The continue call carries no level. After a result for level 2 it must show nothing, while
    // after level 3 it may show an interstitial once the interval has passed.
    activity.Call("U3D_OnContinueGame");
    EXPECT_EQ(sdk->InterstitialsShown(), 0); // below the first level with interstitials
    activity.Call("U3D_OnResultShow", {"3"});
    EXPECT_TRUE(sdk->IsInterstitialShowing());
    // Just over the one second that an interstitial lasts, so it closes by itself.
    Engine::Get().RunFrames(31);
    EXPECT_FALSE(sdk->IsInterstitialShowing());
    activity.Call("U3D_OnContinueGame");
    EXPECT_EQ(sdk->InterstitialsShown(), 1); // the interval since the close has not passed
    Engine::Get().RunFrames(31);
    activity.Call("U3D_OnContinueGame");
    EXPECT_EQ(sdk->InterstitialsShown(), 2);
}

TEST_F(NativeBridgeTest, StandInRemoteConfigurationReadsTheResourceFileWithDataFolderOverrides) {
    AndroidJavaClass config(DesktopSdk::REMOTE_CONFIG_CLASS);
    EXPECT_EQ(config.CallStaticString("getValueByKey", {"SkinIDList"}).value, "0,1,2,3,4,5");
    // An unknown key gives no value at all, which differs from an empty string.
    EXPECT_EQ(config.CallStaticString("getValueByKey", {"no_such_key"}).value, std::nullopt);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next call. The override takes effect without a restart, key by key, and the number 7 comes
    // back as text.
    std::ofstream(Application::persistentDataPath() + "/RemoteConfig.json")
        << R"({"SkinIDList": "3,x,1,1", "n": 7})";
    EXPECT_EQ(config.CallStaticString("getValueByKey", {"SkinIDList"}).value, "3,x,1,1");
    EXPECT_EQ(config.CallStaticString("getValueByKey", {"n"}).value, "7");
    EXPECT_EQ(config.CallStaticString("getValueByKey", {"level_m"}).value, "2"); // the resource file's value
    std::ofstream(Application::persistentDataPath() + "/RemoteConfig.json") << "{ broken";
    // A file that cannot be parsed is ignored as a whole with one warning, and the resource file's
    // value returns.
    EXPECT_EQ(config.CallStaticString("getValueByKey", {"SkinIDList"}).value, "0,1,2,3,4,5");
    EXPECT_EQ(TakeWarnings().size(), 1u);
}

TEST_F(NativeBridgeTest, StandInAdOverlayCoversTheGameAndItsButtonSkipsTheVideo) {
    DesktopSdk* sdk = DesktopSdk::Get();
    DesktopSdk::Settings s = sdk->GetSettings();
    s.videoLoadSeconds = 0;
    s.videoSeconds = 10;
    s.rewardReceiverObject = "Receiver";
    sdk->SetSettings(s);
    auto* r = GameObject::Create("Receiver")->AddComponent<NativeReceiver>();
    // With a load time of zero, one frame is enough to have a video ready.
    Engine::Get().Frame();
    AndroidJavaClass::CurrentActivity().Call("U3D_ShowVideo");
    Engine::Get().RunFrames(2);
    DesktopAdOverlay* overlay = DesktopAdOverlay::Current();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->gameObject()->activeSelf());
    // Two frames take less than a tenth of a second off the ten, and the text still shows the full
    // number.
    EXPECT_EQ(overlay->countdown->text, "10 s");
    // Anywhere on screen the overlay is the front-most target, so the game gets no touch.
    auto hits = EventSystem::current()->RaycastAll({20, 20});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject, overlay->gameObject());

    // The tap is scheduled for the coming frame, and the four frames below leave time for it to
    // pass through the event system.
    Input::ScriptTap(Time::frameCount + 1, {270, 360}); // the skip button, below the centre
    Engine::Get().RunFrames(4);
    EXPECT_FALSE(sdk->IsVideoPlaying());
    sdk->WaitIdle();
    Engine::Get().Frame();
    EXPECT_EQ(r->results, std::vector<std::string>{"false"});
    // The overlay is hidden rather than destroyed, so the pointer taken earlier is still good.
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
}

// A stand-in dropped without a shutdown (an engine left to the exit handlers) ends its thread
// and leaves no bridge behind, instead of ending the process from the thread's destructor.
TEST(DesktopSdkLifetimeTest, DroppedWithoutAShutdownItEndsItsThread) {
    // A plain TEST without the engine fixture, so the object's own destructor is all that can end
    // the thread.
    auto sdk = std::make_unique<DesktopSdk>();
    sdk->Init();
    sdk.reset();
    EXPECT_EQ(NativeBridge::Current(), nullptr);
}
