/*
 * Keeps one process-wide table from receiver name to handler and calls the handler directly on the
 * thread that delivers. A reader-writer lock guards the table: changes take it exclusively, while
 * deliveries share it and can run side by side.
 */
#include "platform/native/NativeCallbacks.h"

#include <map>
#include <mutex>
#include <shared_mutex>

namespace {

std::shared_mutex gMutex;
std::map<std::string, NativeCallbacks::Handler> gReceivers;

} // namespace

void NativeCallbacks::Register(const std::string& receiver, Handler handler) {
    std::unique_lock lock(gMutex);
    // Registering a name again replaces its earlier handler.
    gReceivers[receiver] = std::move(handler);
}

void NativeCallbacks::Unregister(const std::string& receiver) {
    std::unique_lock lock(gMutex);
    gReceivers.erase(receiver);
}

bool NativeCallbacks::Deliver(const std::string& receiver, const std::string& method,
                              const std::string& argument) {
    // Held shared for the call, so Unregister (exclusive) waits for it to finish.
    std::shared_lock lock(gMutex);
    auto it = gReceivers.find(receiver);
    if (it == gReceivers.end()) return false;
    it->second(method, argument);
    return true;
}
