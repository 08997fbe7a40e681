#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/native/NativeBridge.h"

// The desktop stand-in of the publisher's native SDK, behind the same calls as the phone's:
// the player class's current activity answers the ad calls ("U3D_*"), the remote-configuration
// class answers "getValueByKey". Rewarded videos and interstitials are simulated on the engine's
// real-time clock (so headless runs are repeatable); their outcomes are delivered from the
// SDK's own thread, as a real SDK does: the ad client's listener (NativeCallbacks, receiver
// "ZVAdClient") on that thread, the video result as a native message to the level run's
// "onRewardedComplete". Every call it receives is logged (method and arguments; it is given no
// secrets). Made per engine run as a module; installed as the native side while it runs.
// While an ad plays, a full-screen DesktopAdOverlay covers the game, with its skip or close.
class DesktopSdk : public EngineModule, public NativeBridge {
public:
    static constexpr const char* ACTIVITY_ID = "activity";
    static constexpr const char* REMOTE_CONFIG_CLASS = "com.zelvogames.zelvoumengsdk.UmengRemoteConfig";
    static constexpr const char* REMOTE_CONFIG_FILE = "RemoteConfig.json";
    // The stand-in's settings (the fields of Settings below), read at engine start.
    static constexpr const char* SETTINGS_FILE = "DesktopSdk.json";
    // The receiver name the ad client registers its listener under.
    static constexpr const char* AD_LISTENER = "ZVAdClient";

    struct Settings {
        float videoLoadSeconds = 2;             // from start-up or the end of the last video to a ready video
        float videoSeconds = 5;                 // length of a rewarded video
        float interstitialSeconds = 3;          // length of an interstitial
        int interstitialFromLevel = 3;          // no interstitial for results below this level
        float interstitialIntervalSeconds = 30; // real seconds from the last ad's close
        std::string rewardReceiverObject = "Game";
        std::string rewardReceiverMethod = "onRewardedComplete";
        bool remoteConfigPresent = true; // false: the remote-configuration class is missing
    };

    // The running engine's stand-in; none when the engine is not running.
    static DesktopSdk* Get();

    void Init() override;
    // Delivers what was posted, then joins the SDK thread; safe to call twice.
    void Shutdown() override;
    // A module dropped without a shutdown (an engine that was never shut down) still ends its thread.
    ~DesktopSdk() override;
    void AfterUpdate(float dt, float unscaledDt) override;

    JavaResult GetStaticObject(const std::string& className, const std::string& field) override;
    JavaResult CallMethod(const std::string& objectId, const std::string& method,
                          const std::vector<std::string>& args) override;
    JavaResult CallStatic(const std::string& className, const std::string& method,
                          const std::vector<std::string>& args) override;

    void SetSettings(const Settings& s);
    Settings GetSettings() const;
    bool IsVideoLoaded() const;
    bool IsVideoPlaying() const;
    bool IsInterstitialShowing() const;
    int InterstitialsShown() const;
    // Seconds until the ad on screen ends by itself; 0 with none.
    float AdSecondsLeft() const;
    // Ends the playing video now as watched to the end (tests skip the wait).
    void FinishVideo();
    // The player closes the playing video early: no reward.
    void SkipVideo();
    void FinishInterstitial();
    // Blocks until the SDK thread has delivered everything handed to it so far.
    void WaitIdle();
    // Every call received, as "method(arg, ...)".
    std::vector<std::string> CallLog() const;

private:
    void LoadSettingsFile();
    void Log(const std::string& method, const std::vector<std::string>& args);
    JavaResult ActivityCall(const std::string& method, const std::vector<std::string>& args);
    JavaResult RemoteValue(const std::string& key) const;
    void AdOpportunity();
    void StartVideo();
    void EndVideo(bool watched);
    void EndInterstitial();
    // Runs `job` on the SDK thread, after the jobs posted before it.
    void Post(std::function<void()> job);
    void Listener(const std::string& method, const std::string& argument = {});
    void WorkerLoop();
    // Where the SDK has no thread: runs what was posted, in order, on the calling thread.
    void RunPosted();

    mutable std::mutex mMutex; // the state below
    Settings mSettings;
    bool mVideoLoaded = false;
    bool mVideoPlaying = false;
    bool mInterstitialShowing = false;
    float mLoadElapsed = 0;
    float mVideoElapsed = 0;
    float mInterstitialElapsed = 0;
    float mSinceLastAd = 0;
    int mLastLevel = 0;
    int mInterstitialsShown = 0;
    std::vector<std::string> mCallLog;

    std::mutex mJobMutex;
    std::condition_variable mJobSignal;
    std::condition_variable mIdleSignal;
    std::deque<std::function<void()>> mJobs;
    bool mJobRunning = false;
    bool mStopping = false;
    std::thread mWorker;
};
