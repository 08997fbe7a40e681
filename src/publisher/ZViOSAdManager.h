/*
 * Gives game code one component for iOS ads, reached through Instance(). Its request methods start
 * work in the SDK, and outcomes come back later as calls to the notification methods, so a caller
 * assigns its listeners before it makes a request. The shared instance reference is the only
 * changing data declared here; readiness is asked of the SDK side on each query.
 */
#pragma once
#include <string>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

// The bridge to the iOS advertising SDK: outgoing requests (no effect off iOS; queries answer
// false) and the SDK's notifications, which arrive as native messages to the object "AdObject"
// and are forwarded to the listeners of ZVUniversalFunc. Main thread.
class ZViOSAdManager : public MonoBehaviour {
public:
    // Part of the contract with the native side, which addresses its messages to this object name;
    // changing it here alone would cut off the notifications.
    static constexpr const char* OBJECT_NAME = "AdObject";
    // Filled by Instance() on first use. Read it through that method, since the field itself may
    // still be empty.
    static inline Ref<ZViOSAdManager> s_instance;
    // The one bridge, on a persistent object "AdObject" made on first use.
    static ZViOSAdManager* Instance();

    void SetLogEnable(bool enable);
    void InitSDK(const std::string& appID, const std::string& appKey);
    void LoadNativeBannerWithUnitId(const std::string& unitId);
    void ShowNativeBannerWithUnitId(const std::string& unitId);
    // False can mean that the ad is not ready or that the platform is not iOS, so do not wait in a
    // loop for it to turn true.
    bool IsReadyNativeBannerWithUnitId(const std::string& unitId);
    void SetNativeBannerAlign(const std::string& align);
    void HideNativeBanner();
    void RemoveNativeBanner();
    void LoadBannerWithUnitId(const std::string& unitId);
    void ShowBannerWithUnitId(const std::string& unitId);
    bool IsReadyBannerWithUnitId(const std::string& unitId);
    void SetBannerAlign(const std::string& align);
    void HideBanner();
    void RemoveBanner();
    void Loadinterstitial(const std::string& unitId);
    void Showinterstitial(const std::string& unitId);
    bool IsReadyinterstitial(const std::string& unitId);
    void LoadNative(const std::string& unitId, float width, float height);
    bool IsReadNative(const std::string& unitId);
    void ShowNative(float x, float y, float width, float height, const std::string& unitId);
    void RemoveNative();
    void LoadVideo(const std::string& unitId);
    void ShowVideo(const std::string& unitId);
    bool IsReadyVideo(const std::string& unitId);
    void UpdateConversionValue(const std::string& value);
    void ShowReview();

    // Notifications from the native side (one text argument each).
    void ZVInterstitialAdLoad(const std::string&);
    // Load failures are only reported, with no retry here; a listener that wants another attempt
    // calls the load method again.
    void ZVInterstitialAdLoadFail(const std::string&);
    void ZVInterstitialAdShow(const std::string&);
    void ZVInterstitialAdsShowFail(const std::string&);
    void ZVInterstitialAdClose(const std::string&);
    void ZVInterstitialAdClick(const std::string&);
    void ZVInterstitialAdsEndPlaying(const std::string&);
    void ZVInterstitialAdFailedToPlay(const std::string&);
    void ZVInterstitialAdsStartPlayVideo(const std::string&);
    void ZVVideoAdLoaded(const std::string&);
    void ZVVideoAdLoadFail(const std::string&);
    void ZVVideoAdPlayStart(const std::string&);
    void ZVVideoAdPlayEnd(const std::string&);
    void ZVVideoAdPlayFail(const std::string&);
    // The one notification whose text matters: it reaches the close listener unchanged.
    void ZVVideoAdPlayClosed(const std::string& isRewardStr);
    void ZVVideoAdPlayClicked(const std::string&);
    void ZVVideoAdDidRewardedSuccess(const std::string&);
    void ZVBannerAdLoad(const std::string&);
    void ZVBannerAdLoadFail(const std::string&);
    void ZVBannerAdDidShow(const std::string&);
    void ZVBannerAdDidClick(const std::string&);
    void ZVBannerAdDidClickCloseButton(const std::string&);
    void ZVNativeAdLoadFail(const std::string&);
    void ZVNativeAdLoaded(const std::string&);
    void ZVNativeAdDidShow(const std::string&);
    void ZVNativeAdDidClick(const std::string&);
    void ZVNativeBannerAdLoad(const std::string&);
    void ZVNativeBannerAdLoadFail(const std::string&);
};
