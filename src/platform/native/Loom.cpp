/*
 * Passes steps from other threads to the main thread through one queue guarded by gMutex. Queueing
 * does not create the dispatcher, so steps wait until Current() has been called and its Update
 * runs.
 */
#include "platform/native/Loom.h"

#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

KL_REGISTER(Loom, MonoBehaviour) {}

namespace {

Ref<Loom> gCurrent;
std::mutex gMutex;
std::vector<std::pair<Loom::Step, std::string>> gQueue;

} // namespace

Loom* Loom::Current() {
    if (gCurrent) return gCurrent.Get();
    GameObject* go = GameObject::Create("Loom");
    Object::DontDestroyOnLoad(go);
    gCurrent = go->AddComponent<Loom>();
    return gCurrent.Get();
}

void Loom::QueueOnMainThread(Step pAction, const std::string& pParam) {
    if (!pAction) return;
    std::lock_guard lock(gMutex);
    gQueue.emplace_back(std::move(pAction), pParam);
}

size_t Loom::PendingCount() {
    std::lock_guard lock(gMutex);
    return gQueue.size();
}

void Loom::ClearPending() {
    std::lock_guard lock(gMutex);
    gQueue.clear();
}

void Loom::Update() {
    std::vector<std::pair<Step, std::string>> work;
    {
        std::lock_guard lock(gMutex);
        // Swapped out so that steps run without gMutex held; a step may then queue another without
        // deadlock.
        work.swap(gQueue);
    }
    for (auto& [step, param] : work)
        step(param);
}

void Loom::OnDestroy() {
    // A spare Loom being destroyed must not clear the current one's queue.
    if (gCurrent && gCurrent.Get() != this) return;
    gCurrent = nullptr;
    ClearPending();
}
