#include "audio/NativeTool.h"

#include "platform/core/Debug.h"

void NativeTool::Shake(int pType, float pIntensity) {
    Debug::LogDebug("NativeTool: vibrate strength {} intensity {} (no vibrator here)", pType, pIntensity);
}

void NativeTool::Share(const std::string& pTitle, const std::string& pUrl, Del<bool> pResultDel) {
    // The address is not logged: page addresses stay out of the log.
    (void)pUrl;
    mShareResultDel = std::move(pResultDel);
    Debug::LogDebug("NativeTool: share '{}' requested (no share sheet here)", pTitle);
}
