// The remote configuration file of the desktop SDK stand-in, read through the phone bridge's
// call as the publisher layer makes it, and the game's integer settings parsed from it.
#include "FuzzEngine.h"
#include "platform/core/Application.h"
#include "platform/native/DesktopSdk.h"
#include "publisher/ZelvoInterstitialTimer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    fuzz::WriteFile(Application::persistentDataPath() + "/" + DesktopSdk::REMOTE_CONFIG_FILE, data, size);
    DesktopSdk* sdk = DesktopSdk::Get();
    if (!sdk) return 0;
    for (const char* key : {"PASS_LEVEL", "IV_RV_SHOW_COUNT", "a", ""})
        sdk->CallStatic(DesktopSdk::REMOTE_CONFIG_CLASS, "getValueByKey", {key});
    ZelvoInterstitialTimer::RemoteInt("PASS_LEVEL", 2);
    return 0;
}
