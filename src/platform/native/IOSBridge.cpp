/*
 * Supplies the bodies for a platform without the iOS SDK: requests return at once and readiness
 * queries answer false, so a caller that waits for an ad to become ready never sees one.
 * RequestReview is the exception, as it counts and logs its calls.
 */
#include "platform/native/IOSBridge.h"

#include <atomic>

#include "platform/core/Debug.h"

namespace {
// Atomic, so requests and reads from different threads need no lock. It is never reset and counts
// for the whole process.
std::atomic<int> gReviewRequests{0};
}

bool IOSBridge::Available() {
    // Constant here, so callers can test it before relying on the SDK.
    return false;
}

void IOSBridge::SetLogEnable(bool) {}
void IOSBridge::InitSDK(const std::string&, const std::string&) {}
void IOSBridge::LoadNativeBanner(const std::string&) {}
void IOSBridge::ShowNativeBanner(const std::string&) {}
bool IOSBridge::IsReadyNativeBanner(const std::string&) {
    return false;
}
void IOSBridge::SetNativeBannerAlign(const std::string&) {}
void IOSBridge::HideNativeBanner() {}
void IOSBridge::RemoveNativeBanner() {}
void IOSBridge::LoadBanner(const std::string&) {}
void IOSBridge::ShowBanner(const std::string&) {}
bool IOSBridge::IsReadyBanner(const std::string&) {
    return false;
}
void IOSBridge::SetBannerAlign(const std::string&) {}
void IOSBridge::HideBanner() {}
void IOSBridge::RemoveBanner() {}
void IOSBridge::LoadInterstitial(const std::string&) {}
void IOSBridge::ShowInterstitial(const std::string&) {}
bool IOSBridge::IsReadyInterstitial(const std::string&) {
    return false;
}
void IOSBridge::LoadNative(const std::string&, float, float) {}
bool IOSBridge::IsReadyNative(const std::string&) {
    return false;
}
void IOSBridge::ShowNative(float, float, float, float, const std::string&) {}
void IOSBridge::RemoveNative() {}
void IOSBridge::LoadVideo(const std::string&) {}
void IOSBridge::ShowVideo(const std::string&) {}
bool IOSBridge::IsReadyVideo(const std::string&) {
    return false;
}
void IOSBridge::UpdateConversionValue(const std::string&) {}

void IOSBridge::RequestReview() {
    ++gReviewRequests;
    Debug::Log("Store review prompt requested (no store on this platform)");
}

int IOSBridge::ReviewRequestCount() {
    // Counts requests made, not prompts shown.
    return gReviewRequests.load();
}
