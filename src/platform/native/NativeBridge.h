#pragma once
#include <atomic>
#include <optional>
#include <string>
#include <vector>

// What a call into the native (Java) side gave back: a text result (none for null or for a
// method without result), or the exception it threw.
struct JavaResult {
    std::optional<std::string> value;
    std::string exception;
    bool threw() const { return !exception.empty(); }

    static JavaResult Text(std::string v) { return {std::move(v), {}}; }
    static JavaResult Null() { return {}; }
    static JavaResult Throw(std::string e) { return {std::nullopt, std::move(e)}; }
};

// The native side of the phone bridges: on a phone, the JNI glue; on the desktop, the stand-in
// of the publisher SDK (DesktopSdk). Objects are addressed by opaque ids handed out by
// GetStaticObject. Calls may come from any thread.
class NativeBridge {
public:
    virtual ~NativeBridge() = default;
    // A static object field of a class: its id as the text value.
    virtual JavaResult GetStaticObject(const std::string& className, const std::string& field) = 0;
    virtual JavaResult CallMethod(const std::string& objectId, const std::string& method,
                                  const std::vector<std::string>& args) = 0;
    virtual JavaResult CallStatic(const std::string& className, const std::string& method,
                                  const std::vector<std::string>& args) = 0;

    // The installed native side; none before the engine starts or after it stops.
    static NativeBridge* Current() { return sCurrent.load(); }
    static void Install(NativeBridge* bridge) { sCurrent.store(bridge); }

private:
    static inline std::atomic<NativeBridge*> sCurrent{nullptr};
};
