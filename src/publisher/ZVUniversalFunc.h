/*
 * Holds the callback slots through which iOS ad notifications reach the game, grouped by ad
 * format. The slots are static inline, so the whole program shares one set and no instance is
 * needed to assign or call them. An assigned handler stays in its slot across scene changes until
 * the slot is changed.
 */
#pragma once
#include <string>

#include "platform/core/Del.h"
#include "platform/core/MonoBehaviour.h"

// The iOS SDK's listener callbacks, static and empty until assigned; ZViOSAdManager calls them
// when the matching notification arrives. Main thread.
class ZVUniversalFunc : public MonoBehaviour {
public:
    static inline Del<> onSetBannerListener_onAdLoaded, onSetBannerListener_onAdFailedToLoad,
        onSetBannerListener_onShowSuccess, onSetBannerListener_onClick, onSetBannerListener_onAdClosed;
    // A failure to show and a failure to play are separate slots, raised by separate
    // notifications, so handling one does not cover the other.
    static inline Del<> onSetInterstitialListener_onAdLoaded, onSetInterstitialListener_onAdFailedToLoad,
        onSetInterstitialListener_onShowSuccess, onSetInterstitialListener_onShowFailed,
        onSetInterstitialListener_onAdClosed, onSetInterstitialListener_onClick,
        RuzozoIntersititalAdsEndPlaying, onSetInterstitialListener_onFailedToPlay,
        onSetInterstitialListener_onStartPlayVideo, onSetInterstitialListener_onEndPlaying;
    static inline Del<> onSetNativeListener_onAdLoaded, onSetNativeListener_onAdFailedToLoad,
        onSetNativeListener_onClick, onSetNativeListener_onShowSuccess;
    static inline Del<> onSetRewardListener_onRewardedVideoAdLoaded,
        onSetRewardListener_onRewardedVideoAdFailedToLoad, onSetRewardListener_onRewardedVideoStarted;
    // Unlike the other slots it takes an argument: the text that came with the close notification,
    // passed on uninterpreted.
    static inline Del<std::string> onSetRewardListener_onRewardedVideoAdClosed;
    static inline Del<> onSetRewardListener_onRewardedVideoClickAd, onSetRewardListener_onRewardedVideoAdEnd,
        onSetRewardListener_onRewardedVideoAdPlayFail, onSetRewardListener_onRewarded;
    static inline Del<> onSetSplashListener_onAdLoaded, onSetSplashListener_onAdLoadFail,
        onSetSplashListener_onAdDidShow, onSetSplashListener_onAdDidClick, onSetSplashListener_onAdDidClose;
    static inline Del<> onSetNativeBannerListener_onAdLoaded, onSetNativeBannerListener_onAdLoadFail;
};
