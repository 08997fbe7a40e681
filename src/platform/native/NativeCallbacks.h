#pragma once
#include <functional>
#include <string>

// Callback listeners the game hands to the native side (the ad client's listener): named
// receivers whose handler the native side calls, by method name, on its own thread, as a real
// SDK calls a listener proxy. A handler runs on the delivering thread and must not register or
// unregister receivers; unregistering waits for deliveries in progress, so a receiver that
// unregisters before it is destroyed is never called afterwards.
class NativeCallbacks {
public:
    using Handler = std::function<void(const std::string& method, const std::string& argument)>;

    static void Register(const std::string& receiver, Handler handler);
    static void Unregister(const std::string& receiver);
    // Any thread. False when no receiver of that name is registered.
    static bool Deliver(const std::string& receiver, const std::string& method,
                        const std::string& argument = {});
};
