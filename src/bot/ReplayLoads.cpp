/*
 * Creates the object that repeats recorded level loads, sorting the frame list once so that each
 * late update can test its frame by binary search.
 */
#include "bot/ReplayLoads.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"

KL_REGISTER(ReplayLoads, MonoBehaviour) {}

ReplayLoads* ReplayLoads::Create(std::vector<long long> pFrames) {
    GameObject* go = GameObject::Create("ReplayLoads");
    DontDestroyOnLoad(go);
    auto* loads = go->AddComponent<ReplayLoads>();
    std::sort(pFrames.begin(), pFrames.end());
    loads->Frames = std::move(pFrames);
    return loads;
}

void ReplayLoads::LateUpdate() {
    // A frame listed twice still loads the level once.
    if (std::binary_search(Frames.begin(), Frames.end(), Time::frameCount))
        GameManager::Instance()->LoadLevel();
}
