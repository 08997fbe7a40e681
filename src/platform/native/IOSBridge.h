#pragma once
#include <string>

// The outgoing calls of the iOS advertising SDK. Only an iOS build links a native side behind
// them; elsewhere every request does nothing and every readiness query answers false. The SDK's
// notifications come back as native messages to the object "AdObject" (NativeMessages).
class IOSBridge {
public:
    static bool Available();

    static void SetLogEnable(bool enable);
    static void InitSDK(const std::string& appID, const std::string& appKey);
    static void LoadNativeBanner(const std::string& unitId);
    static void ShowNativeBanner(const std::string& unitId);
    static bool IsReadyNativeBanner(const std::string& unitId);
    static void SetNativeBannerAlign(const std::string& align);
    static void HideNativeBanner();
    static void RemoveNativeBanner();
    static void LoadBanner(const std::string& unitId);
    static void ShowBanner(const std::string& unitId);
    static bool IsReadyBanner(const std::string& unitId);
    static void SetBannerAlign(const std::string& align);
    static void HideBanner();
    static void RemoveBanner();
    static void LoadInterstitial(const std::string& unitId);
    static void ShowInterstitial(const std::string& unitId);
    static bool IsReadyInterstitial(const std::string& unitId);
    static void LoadNative(const std::string& unitId, float width, float height);
    static bool IsReadyNative(const std::string& unitId);
    static void ShowNative(float x, float y, float width, float height, const std::string& unitId);
    static void RemoveNative();
    static void LoadVideo(const std::string& unitId);
    static void ShowVideo(const std::string& unitId);
    static bool IsReadyVideo(const std::string& unitId);
    static void UpdateConversionValue(const std::string& value);
    // The platform's store review prompt. The desktop has none: the request is logged.
    static void RequestReview();
    static int ReviewRequestCount();
};
