/*
 * Connects game code with the iOS ad SDK in both directions. Requests go straight to IOSBridge
 * with their arguments unchanged, and the readiness queries return its answer. In the other
 * direction, a native message names one of the registered handlers, which calls the matching
 * static slot in ZVUniversalFunc. Nothing is remembered about ads between calls, so the order of
 * loading, checking and showing is left to the caller.
 */
#include "publisher/ZViOSAdManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/native/IOSBridge.h"
#include "publisher/ZVUniversalFunc.h"

// Native messages pick their handler by these texts, so each one has to equal the name the native
// side sends. A new notification needs a line here besides its declaration and body; renaming a
// C++ method must leave its text alone.
KL_REGISTER(ZViOSAdManager, MonoBehaviour) {
    t.Method("ZVInterstitialAdLoad", &ZViOSAdManager::ZVInterstitialAdLoad);
    t.Method("ZVInterstitialAdLoadFail", &ZViOSAdManager::ZVInterstitialAdLoadFail);
    t.Method("ZVInterstitialAdShow", &ZViOSAdManager::ZVInterstitialAdShow);
    t.Method("ZVInterstitialAdsShowFail", &ZViOSAdManager::ZVInterstitialAdsShowFail);
    t.Method("ZVInterstitialAdClose", &ZViOSAdManager::ZVInterstitialAdClose);
    t.Method("ZVInterstitialAdClick", &ZViOSAdManager::ZVInterstitialAdClick);
    t.Method("ZVInterstitialAdsEndPlaying", &ZViOSAdManager::ZVInterstitialAdsEndPlaying);
    t.Method("ZVInterstitialAdFailedToPlay", &ZViOSAdManager::ZVInterstitialAdFailedToPlay);
    t.Method("ZVInterstitialAdsStartPlayVideo", &ZViOSAdManager::ZVInterstitialAdsStartPlayVideo);
    t.Method("ZVVideoAdLoaded", &ZViOSAdManager::ZVVideoAdLoaded);
    t.Method("ZVVideoAdLoadFail", &ZViOSAdManager::ZVVideoAdLoadFail);
    t.Method("ZVVideoAdPlayStart", &ZViOSAdManager::ZVVideoAdPlayStart);
    t.Method("ZVVideoAdPlayEnd", &ZViOSAdManager::ZVVideoAdPlayEnd);
    t.Method("ZVVideoAdPlayFail", &ZViOSAdManager::ZVVideoAdPlayFail);
    t.Method("ZVVideoAdPlayClicked", &ZViOSAdManager::ZVVideoAdPlayClicked);
    t.Method("ZVVideoAdDidRewardedSuccess", &ZViOSAdManager::ZVVideoAdDidRewardedSuccess);
    t.Method("ZVBannerAdLoad", &ZViOSAdManager::ZVBannerAdLoad);
    t.Method("ZVBannerAdLoadFail", &ZViOSAdManager::ZVBannerAdLoadFail);
    t.Method("ZVBannerAdDidShow", &ZViOSAdManager::ZVBannerAdDidShow);
    t.Method("ZVBannerAdDidClick", &ZViOSAdManager::ZVBannerAdDidClick);
    t.Method("ZVBannerAdDidClickCloseButton", &ZViOSAdManager::ZVBannerAdDidClickCloseButton);
    t.Method("ZVNativeAdLoadFail", &ZViOSAdManager::ZVNativeAdLoadFail);
    t.Method("ZVNativeAdLoaded", &ZViOSAdManager::ZVNativeAdLoaded);
    t.Method("ZVNativeAdDidShow", &ZViOSAdManager::ZVNativeAdDidShow);
    t.Method("ZVNativeAdDidClick", &ZViOSAdManager::ZVNativeAdDidClick);
    t.Method("ZVNativeBannerAdLoad", &ZViOSAdManager::ZVNativeBannerAdLoad);
    t.Method("ZVNativeBannerAdLoadFail", &ZViOSAdManager::ZVNativeBannerAdLoadFail);
    t.Method("ZVVideoAdPlayClosed", &ZViOSAdManager::ZVVideoAdPlayClosed);
}
// The body is empty because the class has only static slots and no method for a message to name.
KL_REGISTER(ZVUniversalFunc, MonoBehaviour) {}

// Makes the bridge when the stored reference is empty, otherwise returns the existing one.
// Notifications are addressed to the object made here, so this has to run before the first of them
// is expected.
ZViOSAdManager* ZViOSAdManager::Instance() {
    if (s_instance) return s_instance.Get();
    GameObject* go = GameObject::Create(OBJECT_NAME);
    // The reference is filled only after AddComponent returns. Start-up code added to this
    // component must not call Instance(), as it would still find the reference empty and make a
    // second object.
    s_instance = go->AddComponent<ZViOSAdManager>();
    // Keeps the object through scene loads; otherwise a notification arriving after a scene change
    // would find no receiver.
    Object::DontDestroyOnLoad(go);
    return s_instance.Get();
}

void ZViOSAdManager::SetLogEnable(bool enable) {
    IOSBridge::SetLogEnable(enable);
}
// Keeps no record of having run, so a repeated call reaches the bridge again.
void ZViOSAdManager::InitSDK(const std::string& appID, const std::string& appKey) {
    IOSBridge::InitSDK(appID, appKey);
}
void ZViOSAdManager::LoadNativeBannerWithUnitId(const std::string& unitId) {
    IOSBridge::LoadNativeBanner(unitId);
}
void ZViOSAdManager::ShowNativeBannerWithUnitId(const std::string& unitId) {
    IOSBridge::ShowNativeBanner(unitId);
}
bool ZViOSAdManager::IsReadyNativeBannerWithUnitId(const std::string& unitId) {
    return IOSBridge::IsReadyNativeBanner(unitId);
}
void ZViOSAdManager::SetNativeBannerAlign(const std::string& align) {
    IOSBridge::SetNativeBannerAlign(align);
}
// Hiding and removing take no unit id, here and for plain banners, so a caller cannot choose which
// unit they act on.
void ZViOSAdManager::HideNativeBanner() {
    IOSBridge::HideNativeBanner();
}
void ZViOSAdManager::RemoveNativeBanner() {
    IOSBridge::RemoveNativeBanner();
}
void ZViOSAdManager::LoadBannerWithUnitId(const std::string& unitId) {
    IOSBridge::LoadBanner(unitId);
}
// Does not ask IsReadyBannerWithUnitId first; a caller that cares about readiness checks it with
// the same unit id before showing.
void ZViOSAdManager::ShowBannerWithUnitId(const std::string& unitId) {
    IOSBridge::ShowBanner(unitId);
}
bool ZViOSAdManager::IsReadyBannerWithUnitId(const std::string& unitId) {
    return IOSBridge::IsReadyBanner(unitId);
}
void ZViOSAdManager::SetBannerAlign(const std::string& align) {
    IOSBridge::SetBannerAlign(align);
}
void ZViOSAdManager::HideBanner() {
    IOSBridge::HideBanner();
}
void ZViOSAdManager::RemoveBanner() {
    IOSBridge::RemoveBanner();
}
void ZViOSAdManager::Loadinterstitial(const std::string& unitId) {
    IOSBridge::LoadInterstitial(unitId);
}
// Returns nothing about the outcome. Success or failure is reported later through
// ZVInterstitialAdShow, ZVInterstitialAdsShowFail or ZVInterstitialAdFailedToPlay.
void ZViOSAdManager::Showinterstitial(const std::string& unitId) {
    IOSBridge::ShowInterstitial(unitId);
}
bool ZViOSAdManager::IsReadyinterstitial(const std::string& unitId) {
    return IOSBridge::IsReadyInterstitial(unitId);
}
// The size is forwarded as given, with no scaling or range check, and ShowNative takes its own
// size again.
void ZViOSAdManager::LoadNative(const std::string& unitId, float width, float height) {
    IOSBridge::LoadNative(unitId, width, height);
}
bool ZViOSAdManager::IsReadNative(const std::string& unitId) {
    return IOSBridge::IsReadyNative(unitId);
}
// The unit id comes last here but first in LoadNative.
void ZViOSAdManager::ShowNative(float x, float y, float width, float height, const std::string& unitId) {
    IOSBridge::ShowNative(x, y, width, height, unitId);
}
void ZViOSAdManager::RemoveNative() {
    IOSBridge::RemoveNative();
}
void ZViOSAdManager::LoadVideo(const std::string& unitId) {
    IOSBridge::LoadVideo(unitId);
}
void ZViOSAdManager::ShowVideo(const std::string& unitId) {
    IOSBridge::ShowVideo(unitId);
}
bool ZViOSAdManager::IsReadyVideo(const std::string& unitId) {
    return IOSBridge::IsReadyVideo(unitId);
}
// The value travels as text and is not parsed here, so a malformed number is not caught at this
// point.
void ZViOSAdManager::UpdateConversionValue(const std::string& value) {
    IOSBridge::UpdateConversionValue(value);
}
void ZViOSAdManager::ShowReview() {
    IOSBridge::RequestReview();
}

// The message text is ignored here and in the handlers below, except in ZVVideoAdPlayClosed. The
// parameter stays because the registered handlers all share the one-text signature.
void ZViOSAdManager::ZVInterstitialAdLoad(const std::string&) {
    ZVUniversalFunc::onSetInterstitialListener_onAdLoaded();
}
void ZViOSAdManager::ZVInterstitialAdLoadFail(const std::string&) {
    ZVUniversalFunc::onSetInterstitialListener_onAdFailedToLoad();
}
void ZViOSAdManager::ZVInterstitialAdShow(const std::string&) {
    ZVUniversalFunc::onSetInterstitialListener_onShowSuccess();
}
void ZViOSAdManager::ZVInterstitialAdsShowFail(const std::string&) {
    ZVUniversalFunc::onSetInterstitialListener_onShowFailed();
}
void ZViOSAdManager::ZVInterstitialAdClose(const std::string&) {
    ZVUniversalFunc::onSetInterstitialListener_onAdClosed();
}
void ZViOSAdManager::ZVInterstitialAdClick(const std::string&) {
    ZVUniversalFunc::onSetInterstitialListener_onClick();
}
// Raises onSetInterstitialListener_onEndPlaying, not the similarly named
// RuzozoIntersititalAdsEndPlaying slot.
void ZViOSAdManager::ZVInterstitialAdsEndPlaying(const std::string&) {
    ZVUniversalFunc::onSetInterstitialListener_onEndPlaying();
}
void ZViOSAdManager::ZVInterstitialAdFailedToPlay(const std::string&) {
    ZVUniversalFunc::onSetInterstitialListener_onFailedToPlay();
}
void ZViOSAdManager::ZVInterstitialAdsStartPlayVideo(const std::string&) {
    ZVUniversalFunc::onSetInterstitialListener_onStartPlayVideo();
}
void ZViOSAdManager::ZVVideoAdLoaded(const std::string&) {
    ZVUniversalFunc::onSetRewardListener_onRewardedVideoAdLoaded();
}
void ZViOSAdManager::ZVVideoAdLoadFail(const std::string&) {
    ZVUniversalFunc::onSetRewardListener_onRewardedVideoAdFailedToLoad();
}
void ZViOSAdManager::ZVVideoAdPlayStart(const std::string&) {
    ZVUniversalFunc::onSetRewardListener_onRewardedVideoStarted();
}
// Reports only that playback ended. The reward has its own notification,
// ZVVideoAdDidRewardedSuccess, so a listener should not grant anything on this one.
void ZViOSAdManager::ZVVideoAdPlayEnd(const std::string&) {
    ZVUniversalFunc::onSetRewardListener_onRewardedVideoAdEnd();
}
void ZViOSAdManager::ZVVideoAdPlayFail(const std::string&) {
    ZVUniversalFunc::onSetRewardListener_onRewardedVideoAdPlayFail();
}
void ZViOSAdManager::ZVVideoAdPlayClicked(const std::string&) {
    ZVUniversalFunc::onSetRewardListener_onRewardedVideoClickAd();
}
// Calls the reward slot once per message and does not filter repeats, so a listener that must pay
// out once has to keep track itself.
void ZViOSAdManager::ZVVideoAdDidRewardedSuccess(const std::string&) {
    ZVUniversalFunc::onSetRewardListener_onRewarded();
}
void ZViOSAdManager::ZVBannerAdLoad(const std::string&) {
    ZVUniversalFunc::onSetBannerListener_onAdLoaded();
}
void ZViOSAdManager::ZVBannerAdLoadFail(const std::string&) {
    ZVUniversalFunc::onSetBannerListener_onAdFailedToLoad();
}
void ZViOSAdManager::ZVBannerAdDidShow(const std::string&) {
    ZVUniversalFunc::onSetBannerListener_onShowSuccess();
}
void ZViOSAdManager::ZVBannerAdDidClick(const std::string&) {
    ZVUniversalFunc::onSetBannerListener_onClick();
}
// The close button is the banner notification that leads to the onAdClosed slot; HideBanner and
// RemoveBanner do not call that slot themselves.
void ZViOSAdManager::ZVBannerAdDidClickCloseButton(const std::string&) {
    ZVUniversalFunc::onSetBannerListener_onAdClosed();
}
void ZViOSAdManager::ZVNativeAdLoadFail(const std::string&) {
    ZVUniversalFunc::onSetNativeListener_onAdFailedToLoad();
}
void ZViOSAdManager::ZVNativeAdLoaded(const std::string&) {
    ZVUniversalFunc::onSetNativeListener_onAdLoaded();
}
void ZViOSAdManager::ZVNativeAdDidShow(const std::string&) {
    ZVUniversalFunc::onSetNativeListener_onShowSuccess();
}
void ZViOSAdManager::ZVNativeAdDidClick(const std::string&) {
    ZVUniversalFunc::onSetNativeListener_onClick();
}
void ZViOSAdManager::ZVNativeBannerAdLoad(const std::string&) {
    ZVUniversalFunc::onSetNativeBannerListener_onAdLoaded();
}
void ZViOSAdManager::ZVNativeBannerAdLoadFail(const std::string&) {
    ZVUniversalFunc::onSetNativeBannerListener_onAdLoadFail();
}
// Forwards the text as received: a message carrying "abc" calls the slot with "abc". Despite the
// parameter's name, nothing here turns it into a yes or no, so the listener has to interpret it.
void ZViOSAdManager::ZVVideoAdPlayClosed(const std::string& isRewardStr) {
    ZVUniversalFunc::onSetRewardListener_onRewardedVideoAdClosed(isRewardStr);
}
