#pragma once
#include <functional>
#include <string>
#include <vector>

#include "flow/ConstStr.h"
#include "flow/GameConfig.h"
#include "flow/GameManager.h"
#include "flow/PlayerData.h"
#include "map/MapManager.h"
#include "map/Room.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "player/PlayerController.h"

// The shipped level whose template holds the most objects: the workload of the level benchmarks.
struct LargestLevel {
    int level = 1; // as a level number (guides first, then the regular list)
    std::string name;
};

inline int CountObjects(const Transform* t) {
    int n = 1;
    for (int i = 0; i < t->childCount(); ++i)
        n += CountObjects(t->GetChild(i));
    return n;
}

// Builds each listed level once in the running engine and keeps the largest; the built copies are
// gone after the frame it runs.
inline LargestLevel FindLargestLevel() {
    auto config = GameConfig::Instance();
    std::vector<std::string> names = config->LevelGuides;
    names.insert(names.end(), config->LevelNames.begin(), config->LevelNames.end());
    LargestLevel largest;
    int best = -1;
    for (size_t i = 0; i < names.size(); ++i) {
        GameObject* go = Object::Instantiate(Resources::Load<Prefab>(ConstStr::PATH_LEVELS + names[i]));
        if (!go) continue;
        int n = CountObjects(go->transform());
        Object::Destroy(go);
        if (n <= best) continue;
        best = n;
        largest = {static_cast<int>(i) + 1, names[i]};
    }
    Engine::Get().Frame();
    return largest;
}

// The largest level's run started from the launch scene, the player unable to die, and its room
// with the most enemies entered with every enemy awake; `beforeEntering` may set the room up
// first. Null when the level run did not start.
inline Room* EnterBusiestRoomOfLargestLevel(const std::function<void(Room&)>& beforeEntering = {}) {
    Engine::Get().LoadSceneNow("Launch");
    Engine::Get().RunFrames(3);
    PlayerData::Instance()->CurrentLevel = FindLargestLevel().level;
    GameManager::Instance()->LoadLevel();
    Engine::Get().RunFrames(2);
    Input::ScriptTap(Time::frameCount, {270, 480});
    Engine::Get().RunFrames(3);
    MapManager* map = GameManager::Instance()->CurMap.Get();
    PlayerController* player = GameManager::Instance()->CurPlayer.Get();
    if (!map || !player) return nullptr;
    Room* busiest = nullptr;
    for (const Ref<Room>& room : map->mAllRooms) {
        if (room && (!busiest || room->mAllEnemies.size() > busiest->mAllEnemies.size()))
            busiest = room.Get();
    }
    if (!busiest) return nullptr;
    player->PlayerHP = 1 << 30;
    if (beforeEntering) beforeEntering(*busiest);
    map->mCurrentRoom = busiest;
    busiest->ActiveRoom(false);
    busiest->WakeUpAllEnemy();
    Engine::Get().RunFrames(5);
    return busiest;
}
