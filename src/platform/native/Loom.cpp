#include "platform/native/Loom.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

KL_REGISTER(Loom, MonoBehaviour) {}

namespace {
Ref<Loom> gCurrent;
}

Loom* Loom::Current() {
    if (gCurrent) return gCurrent.Get();
    GameObject* go = GameObject::Create("Loom");
    Object::DontDestroyOnLoad(go);
    gCurrent = go->AddComponent<Loom>();
    return gCurrent.Get();
}

std::mutex& Loom::Mutex() {
    static std::mutex m;
    return m;
}

std::vector<std::pair<std::function<void(const std::string&)>, std::string>>& Loom::Queue() {
    static std::vector<std::pair<std::function<void(const std::string&)>, std::string>> q;
    return q;
}

void Loom::QueueOnMainThread(std::function<void(const std::string&)> pAction, const std::string& pParam) {
    std::lock_guard lock(Mutex());
    Queue().emplace_back(std::move(pAction), pParam);
}

void Loom::Update() {
    std::vector<std::pair<std::function<void(const std::string&)>, std::string>> work;
    {
        std::lock_guard lock(Mutex());
        work.swap(Queue());
    }
    for (auto& [fn, arg] : work) fn(arg);
}
