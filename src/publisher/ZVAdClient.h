#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "publisher/ZVStaticEvent.h"

// The game's door to advertising. Requests are calls of named methods on the current Android
// activity, where the publisher's native SDK (on the desktop, its stand-in) answers; the SDK
// reports back through the listener this client registers with the native side (receiver
// "ZVAdClient"), on the SDK's thread, and the video result through the level run's
// onRewardedComplete. The static events may be subscribed to and raised from any thread; a
// subscriber that must run once unsubscribes itself first. A persistent singleton.
class ZVAdClient : public Singleton<ZVAdClient> {
public:
    static inline ZVStaticEvent<bool> RewardVideoComplete;
    static inline ZVStaticEvent<> InterAdClose;
    static inline ZVStaticEvent<> RewardVideoLoaded;

    // The native listener's receiver name.
    static constexpr const char* LISTENER = "ZVAdClient";

    bool isRewardComplete = false;
    bool isInterstitialComplete = false;
    // Load budgets, kept by the SDK thread's load callbacks; no reload is triggered here.
    std::atomic<int> interstitialCount{3};
    std::atomic<int> videoCount{3};
    bool isInitSdk = false;

    void Awake() override;
    void OnDestroy() override;

    void InitSdk();
    void LoadInterstitial() {}
    void LoadVideo() {}
    bool IsReadyInterstitial() { return false; }
    void ShowInterstitial(const std::string& eventName, const std::string& key, const std::string& value);
    bool IsReadyVideo();
    void ShowVideo();
    void OnResultShow(bool pSuccess, int pLevel);
    void OnContinueGame();
    void CheatInter();
    void CheatReward();
    // Main thread; the native side's "pauseGame" callback is handed over to it.
    void pauseGame(bool pause);

    // What the native side reports.
    void FinishedPlayingMovieAd(const std::string& ret);
    void Android_VideoClose(const std::string& obj);
    void Android_InterstitialClose();
    void OnBannerLoaded() {}

private:
    void OnNativeCallback(const std::string& method, const std::string& argument);
    void OnrewwardClose(const std::string& obj);
    void OnInterstitialClose();
    void OnrewardFailToPlay();
    void OnInterstitialFailToPlay();
    void OnRewardPlay();
    void OnInterstitialShow();
    void OnRewardLoaded();
    void OnRewardFailToLoad();
    void OnInterstitialLoaded();
    void OnInterstitialFailToLoad();
    void LoadBanner() {}
    static void CallActivity(const std::string& method, const std::vector<std::string>& args = {});
};
