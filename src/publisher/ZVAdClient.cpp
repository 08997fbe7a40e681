/*
 * Sends ad requests to the Android activity by method name and turns the SDK's named callbacks
 * into static events, load budgets and main-thread work. Awake registers the listener, and each
 * callback then passes through OnNativeCallback's table to its handler. Handlers that raise an
 * event do so directly, on the thread that delivered the callback, while audio and interval-timer
 * work is queued through Loom. The Cheat methods raise the same events without an ad.
 */
#include "publisher/ZVAdClient.h"

#include <map>

#include "platform/audio/AudioListener.h"
#include "platform/core/Debug.h"
#include "platform/core/Reflect.h"
#include "platform/native/AndroidJavaClass.h"
#include "platform/native/Loom.h"
#include "platform/native/NativeCallbacks.h"
#include "publisher/ZelvoAnalytics.h"
#include "publisher/ZelvoInterstitialTimer.h"

KL_REGISTER(ZVAdClient, MonoBehaviour) {}

namespace {

// A budget of three load attempts: a failure spends one; at zero or below it starts over.
void SpendLoadBudget(std::atomic<int>& count) {
    // From 3, failures give 2, 1 and 0, and the fourth puts the count back to 3. A failed exchange
    // reloads current, so the next pass works from the latest count and a refill made meanwhile is
    // not overwritten.
    int current = count.load();
    while (!count.compare_exchange_weak(current, current <= 0 ? 3 : current - 1)) {
    }
}

// The audio pause belongs to the main thread; the SDK's thread hands it over.
void QueuePause(bool pause) {
    Loom::QueueOnMainThread([pause](const std::string&) { ZVAdClient::Instance()->pauseGame(pause); }, "");
}

} // namespace

void ZVAdClient::Awake() {
    // The callback holds a bare this, so OnDestroy has to unregister it before the object goes
    // away.
    NativeCallbacks::Register(LISTENER,
                              [this](const std::string& m, const std::string& a) { OnNativeCallback(m, a); });
}

void ZVAdClient::OnDestroy() {
    NativeCallbacks::Unregister(LISTENER);
}

// Runs on the SDK's thread.
void ZVAdClient::OnNativeCallback(const std::string& method, const std::string& argument) {
    using Handler = void (*)(ZVAdClient&, const std::string&);
    // Built once, on the first callback. The lambdas capture nothing and receive the client as a
    // parameter, so the table is not tied to one instance. Names must match exactly, and for
    // pauseGame every argument other than "true" resumes the audio.
    static const std::map<std::string, Handler> handlers{
        {"FinishedPlayingMovieAd", [](ZVAdClient& c, const std::string& a) { c.FinishedPlayingMovieAd(a); }},
        {"Android_VideoClose", [](ZVAdClient& c, const std::string& a) { c.Android_VideoClose(a); }},
        {"Android_InterstitialClose",
         [](ZVAdClient& c, const std::string&) { c.Android_InterstitialClose(); }},
        {"OnrewwardClose", [](ZVAdClient& c, const std::string& a) { c.OnrewwardClose(a); }},
        {"OnInterstitialClose", [](ZVAdClient& c, const std::string&) { c.OnInterstitialClose(); }},
        {"OnrewardFailToPlay", [](ZVAdClient& c, const std::string&) { c.OnrewardFailToPlay(); }},
        {"OnInterstitialFailToPlay", [](ZVAdClient& c, const std::string&) { c.OnInterstitialFailToPlay(); }},
        {"OnRewardPlay", [](ZVAdClient& c, const std::string&) { c.OnRewardPlay(); }},
        {"OnInterstitialShow", [](ZVAdClient& c, const std::string&) { c.OnInterstitialShow(); }},
        {"OnRewardLoaded", [](ZVAdClient& c, const std::string&) { c.OnRewardLoaded(); }},
        {"OnRewardFailToLoad", [](ZVAdClient& c, const std::string&) { c.OnRewardFailToLoad(); }},
        {"OnInterstitialLoaded", [](ZVAdClient& c, const std::string&) { c.OnInterstitialLoaded(); }},
        {"OnInterstitialFailToLoad", [](ZVAdClient& c, const std::string&) { c.OnInterstitialFailToLoad(); }},
        {"OnBannerLoaded", [](ZVAdClient& c, const std::string&) { c.OnBannerLoaded(); }},
        {"pauseGame", [](ZVAdClient&, const std::string& a) { QueuePause(a == "true"); }},
    };
    auto it = handlers.find(method);
    if (it == handlers.end()) {
        Debug::LogWarning("Ad client: unknown native callback {}", method);
        return;
    }
    it->second(*this, argument);
}

// A missing activity is turned into a thrown result, so it and a failing Java method share one log
// line. Callers get no result, and no event is raised for the failure.
void ZVAdClient::CallActivity(const std::string& method, const std::vector<std::string>& args) {
    std::string error;
    AndroidJavaObject activity = AndroidJavaClass::CurrentActivity(&error);
    JavaResult r = activity.IsNull() ? JavaResult::Throw(error) : activity.Call(method, args);
    if (r.threw()) Debug::LogError("Ad client: native call {} failed: {}", method, r.exception);
}

void ZVAdClient::InitSdk() {
    if (isInitSdk) return;
    isInitSdk = true;
}

void ZVAdClient::ShowInterstitial(const std::string& eventName, const std::string&, const std::string&) {
    Debug::LogDebug("Ad client: ShowInterstitial {}", eventName);
    CallActivity("U3D_ShowInterstitial");
}

bool ZVAdClient::IsReadyVideo() {
    std::string error;
    AndroidJavaObject activity = AndroidJavaClass::CurrentActivity(&error);
    JavaResult r = activity.IsNull() ? JavaResult::Throw(error) : activity.CallString("U3D_IsReadyVideo");
    if (r.threw()) Debug::LogError("Ad client: native call U3D_IsReadyVideo failed: {}", r.exception);
    // A missing value counts as not ready, and so does any text other than exactly "true".
    bool ready = r.value && *r.value == "true";
    Debug::LogDebug("Ad client: IsReadyVideo {}", ready);
    return ready;
}

void ZVAdClient::ShowVideo() {
    Debug::LogDebug("Ad client: ShowVideo");
    CallActivity("U3D_ShowVideo");
}

void ZVAdClient::OnResultShow(bool pSuccess, int pLevel) {
    Debug::LogDebug("Ad client: OnResultShow success={} level={}", pSuccess, pLevel);
    CallActivity("U3D_OnResultShow", {std::to_string(pLevel)});
}

void ZVAdClient::OnContinueGame() {
    Debug::LogDebug("Ad client: OnContinueGame");
    CallActivity("U3D_OnContinueGame");
}

void ZVAdClient::CheatInter() {
    InterAdClose.Invoke();
}
void ZVAdClient::CheatReward() {
    RewardVideoComplete.Invoke(true);
}
void ZVAdClient::pauseGame(bool pause) {
    AudioListener::pause = pause;
}

void ZVAdClient::FinishedPlayingMovieAd(const std::string& ret) {
    Debug::LogDebug("Ad client: FinishedPlayingMovieAd {}", ret);
    RewardVideoComplete.Invoke(ret == "true");
}

void ZVAdClient::Android_VideoClose(const std::string& obj) {
    // The comparison is case-sensitive: "True" means success here, while FinishedPlayingMovieAd
    // accepts only "true".
    RewardVideoComplete.Invoke(obj == "True");
}
void ZVAdClient::Android_InterstitialClose() {
    InterAdClose.Invoke();
}

// The interval clock reads the game clock, which belongs to the main thread.
void ZVAdClient::OnrewwardClose(const std::string&) {
    // No event is raised here: the reward result arrives through FinishedPlayingMovieAd,
    // Android_VideoClose or OnrewardFailToPlay.
    Loom::QueueOnMainThread(
        [](const std::string&) { ZelvoInterstitialTimer::Instance()->AdsStartPlayTimer(); }, "");
}

void ZVAdClient::OnInterstitialClose() {
    // Both ad kinds restart the same interval clock. InterAdClose is left to
    // Android_InterstitialClose and OnInterstitialFailToPlay.
    OnrewwardClose("");
}
void ZVAdClient::OnrewardFailToPlay() {
    // A video that cannot play is reported as completed without reward, so subscribers waiting for
    // a result still get one.
    RewardVideoComplete.Invoke(false);
}
void ZVAdClient::OnInterstitialFailToPlay() {
    // Subscribers see a failed interstitial as a closed one, so whatever waits for the close can
    // go on.
    InterAdClose.Invoke();
}

void ZVAdClient::OnRewardPlay() {
    // The pause set here is lifted by pauseGame(false), not by the close handlers.
    Loom::QueueOnMainThread(
        [](const std::string&) {
            AudioListener::pause = true;
            ZelvoAnalytics::Instance()->RegisterSKAdNetworkEvent();
        },
        "");
}

void ZVAdClient::OnInterstitialShow() {
    OnRewardPlay();
}

void ZVAdClient::OnRewardLoaded() {
    // The budget is refilled before the event goes out, so a subscriber reading videoCount finds
    // the new value.
    videoCount.store(3);
    RewardVideoLoaded.Invoke();
}

void ZVAdClient::OnRewardFailToLoad() {
    SpendLoadBudget(videoCount);
}
void ZVAdClient::OnInterstitialLoaded() {
    interstitialCount.store(3);
}
void ZVAdClient::OnInterstitialFailToLoad() {
    SpendLoadBudget(interstitialCount);
}
