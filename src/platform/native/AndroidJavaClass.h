#pragma once
#include <string>
#include <vector>

#include "platform/native/AndroidJavaObject.h"
#include "platform/native/NativeBridge.h"

// A Java class by its full name: its static fields and static methods.
class AndroidJavaClass {
public:
    // The engine's player class, whose static field "currentActivity" is the running activity.
    static constexpr const char* PLAYER_CLASS = "org.kickline.player.KicklinePlayer";
    static constexpr const char* CURRENT_ACTIVITY = "currentActivity";

    explicit AndroidJavaClass(std::string className) : mName(std::move(className)) {}
    const std::string& Name() const { return mName; }

    // A static object field; a null object when it does not exist (the exception in `error`).
    AndroidJavaObject GetStatic(const std::string& field, std::string* error = nullptr) const;
    JavaResult CallStatic(const std::string& method, const std::vector<std::string>& args = {}) const;
    JavaResult CallStaticString(const std::string& method, const std::vector<std::string>& args = {}) const;

    // The running activity of the engine's player class.
    static AndroidJavaObject CurrentActivity(std::string* error = nullptr);

private:
    std::string mName;
};
