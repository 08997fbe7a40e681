#pragma once
#include <string>

// Messages from the native side to the game, addressed to an object by name and to a method
// (registered with KL_REGISTER's t.Method) by name, as the phone SDKs send them. Send may be
// called from any thread; delivery is on the main thread at the start of a later frame, to the
// first component of the named active object that has the method. A message for a missing
// object or method is dropped with a warning.
class NativeMessages {
public:
    static void Send(const std::string& objectName, const std::string& method, const std::string& argument);
    // Main thread (the engine, each frame): delivers what has been sent so far.
    static void DeliverPending();
    // Drops undelivered messages (engine start and stop).
    static void Clear();
    static size_t PendingCount();
};
