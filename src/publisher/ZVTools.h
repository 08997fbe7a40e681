#pragma once
#include <optional>
#include <string>

#include "framework/Singleton.h"
#include "platform/core/Del.h"

// Remote configuration through the publisher's native SDK, and its push-notification calls
// (no effect on this platform). A persistent singleton.
class ZVTools : public Singleton<ZVTools> {
public:
    // The native SDK's notice that new remote values are active.
    using remoteConfigActivated = void (*)();

    // Called (on the main thread) when new remote values are active; set by the start-up logic.
    Del<> onRemoteConfigHandler;

    // The remote value of a key, empty when there is none or the native call failed.
    std::string ConfigValueForKey(const std::string& _key);
    // The native remote-configuration class's answer; none for null or a failed call (logged).
    std::optional<std::string> configValueForKeyAndroid(const std::string& _key);
    // Entry point of the activation notice, from any thread: the handler runs on the main
    // thread at a later frame (through the dispatcher, which must exist).
    static void remoteConfigActivatedHandle();

    void InitSdk(const std::string& appKey, const std::string& channel);
    void SetDefaults(const std::string& defaults);
    void SetDefaultWithFileName(const std::string& fileName);
    void RegisterAPNS();
    void RegisterNotification(const std::string& name, const std::string& text, const std::string& fireDate);
    void RemoveNotification(const std::string& notiName);
    void RemoveAllNotification();

    static constexpr const char* REMOTE_CONFIG_CLASS = "com.zelvogames.zelvoumengsdk.UmengRemoteConfig";
};
