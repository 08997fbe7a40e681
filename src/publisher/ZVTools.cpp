/*
 * Fetches remote values with a static Java call on every request, keeping no copy here, and
 * carries the SDK's activation notice over to the main thread.
 */
#include "publisher/ZVTools.h"

#include "platform/core/Debug.h"
#include "platform/core/Reflect.h"
#include "platform/native/AndroidJavaClass.h"
#include "platform/native/Loom.h"

KL_REGISTER(ZVTools, MonoBehaviour) {}

std::string ZVTools::ConfigValueForKey(const std::string& _key) {
    // A null answer, a failed call and an empty remote value all look the same here;
    // configValueForKeyAndroid tells the last from the other two.
    return configValueForKeyAndroid(_key).value_or("");
}

std::optional<std::string> ZVTools::configValueForKeyAndroid(const std::string& _key) {
    JavaResult r = AndroidJavaClass(REMOTE_CONFIG_CLASS).CallStaticString("getValueByKey", {_key});
    if (r.threw()) {
        Debug::LogWarning("Remote configuration call failed: {}", r.exception);
        return std::nullopt;
    }
    Debug::LogDebug("Umeng_cc result={}", r.value.value_or("null"));
    return r.value;
}

// The notice comes on the SDK's thread; the singleton and the handler belong to the main thread.
void ZVTools::remoteConfigActivatedHandle() {
    // The handler is looked up when the queued task runs, so one set after the notice but before
    // that moment is still called.
    Loom::QueueOnMainThread(
        [](const std::string&) {
            ZVTools* tools = Instance();
            if (tools->onRemoteConfigHandler) tools->onRemoteConfigHandler();
        },
        "");
}

void ZVTools::InitSdk(const std::string&, const std::string&) {}
void ZVTools::SetDefaults(const std::string&) {}
void ZVTools::SetDefaultWithFileName(const std::string&) {}
void ZVTools::RegisterAPNS() {}
void ZVTools::RegisterNotification(const std::string&, const std::string&, const std::string&) {}
void ZVTools::RemoveNotification(const std::string&) {}
void ZVTools::RemoveAllNotification() {}
