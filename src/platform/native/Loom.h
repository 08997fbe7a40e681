#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/MonoBehaviour.h"

// The main-thread dispatcher: work queued from any thread runs on the main thread during a
// later frame.
class Loom : public MonoBehaviour {
public:
    static Loom* Current();
    static void QueueOnMainThread(std::function<void(const std::string&)> pAction, const std::string& pParam);
    void Update() override;

private:
    static std::mutex& Mutex();
    static std::vector<std::pair<std::function<void(const std::string&)>, std::string>>& Queue();
};
