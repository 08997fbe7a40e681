/*
 * Queues messages under a mutex and hands them to game objects later, in the order they were
 * queued. Object and method names are looked up only at delivery, so a target need not exist yet
 * when Send is called.
 */
#include "platform/native/NativeMessages.h"

#include <mutex>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace {

struct Message {
    std::string object;
    std::string method;
    std::string argument;
};

std::mutex gMutex;
std::vector<Message> gPending;

} // namespace

void NativeMessages::Send(const std::string& objectName, const std::string& method,
                          const std::string& argument) {
    std::lock_guard lock(gMutex);
    gPending.push_back({objectName, method, argument});
}

void NativeMessages::DeliverPending() {
    std::vector<Message> work;
    {
        std::lock_guard lock(gMutex);
        // The swap empties the queue in one step and the lock is released before any method runs,
        // so a method may call Send without deadlocking; what it sends waits for the next call.
        work.swap(gPending);
    }
    for (const Message& m : work) {
        GameObject* target = GameObject::Find(m.object);
        if (!target) {
            Debug::LogWarning("Native message {} dropped: no active object '{}'", m.method, m.object);
            continue;
        }
        if (!target->SendMessage(m.method, m.argument)) {
            Debug::LogWarning("Native message {} dropped: object '{}' has no such method", m.method,
                              m.object);
        }
    }
}

void NativeMessages::Clear() {
    std::lock_guard lock(gMutex);
    gPending.clear();
}

size_t NativeMessages::PendingCount() {
    std::lock_guard lock(gMutex);
    return gPending.size();
}
