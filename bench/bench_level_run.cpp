// The largest shipped level: its LoadLevel (the game scene rebuilt from the templates, its
// navigation mesh included), and one headless frame of its busiest room with every enemy awake.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LargestLevel.h"
#include "enemies/Role.h"
#include "flow/ConstStr.h"
#include "flow/GameConfig.h"
#include "flow/GameManager.h"
#include "flow/PlayerData.h"
#include "map/MapManager.h"
#include "map/Room.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "player/PlayerController.h"

namespace {

class LevelBench {
public:
    LevelBench() {
        Debug::SetLevel(LogLevel::Warning);
        mData = (std::filesystem::temp_directory_path() / "kl-bench-level-run").string();
        std::filesystem::remove_all(mData);
        EngineConfig config;
        config.headless = true;
        config.dataDir = mData;
        config.resourceDir = KL_RESOURCE_DIR_FOR_BENCH;
        Engine::Get().Init(config);
        Engine::Get().LoadSceneNow("Launch");
        Engine::Get().RunFrames(3);
        mLargest = FindLargestLevel();
        PlayerData::Instance()->CurrentLevel = mLargest.level;
    }
    ~LevelBench() {
        Engine::Get().Shutdown();
        std::filesystem::remove_all(mData);
    }
    void Load() {
        GameManager::Instance()->LoadLevel();
        Engine::Get().Frame(); // the switch: old scene destroyed, "Game" built and awoken
        Engine::Get().Frame(); // the level run's set-up: templates instantiated, navigation built
    }
    std::string Label() const { return mLargest.name + " (level " + std::to_string(mLargest.level) + ")"; }

private:
    std::string mData;
    LargestLevel mLargest;
};

void BM_LoadLargestLevel(benchmark::State& state) {
    LevelBench bench;
    for (auto _ : state)
        bench.Load();
    if (Engine::Get().ActiveScene().name() != "Game") state.SkipWithError("the game scene did not load");
    state.SetLabel(bench.Label());
}
BENCHMARK(BM_LoadLargestLevel)->Unit(benchmark::kMillisecond);

// Play starts, then the room with the most enemies becomes the room in play with all of them
// awake; the player cannot die, so every frame is a fight frame.
void BM_BusiestRoomFrame(benchmark::State& state) {
    LevelBench bench;
    bench.Load();
    Input::ScriptTap(Time::frameCount, {270, 480});
    Engine::Get().RunFrames(3);
    MapManager* map = GameManager::Instance()->CurMap.Get();
    PlayerController* player = GameManager::Instance()->CurPlayer.Get();
    if (!map || !player) {
        state.SkipWithError("no level run");
        return;
    }
    Room* busiest = nullptr;
    for (const Ref<Room>& room : map->mAllRooms) {
        if (room && (!busiest || room->mAllEnemies.size() > busiest->mAllEnemies.size()))
            busiest = room.Get();
    }
    player->PlayerHP = 1 << 30;
    map->mCurrentRoom = busiest;
    busiest->ActiveRoom(false);
    busiest->WakeUpAllEnemy();
    Engine::Get().RunFrames(5);
    for (auto _ : state)
        Engine::Get().Frame();
    state.SetLabel(bench.Label() + ", " + busiest->gameObject()->name + " with " +
                   std::to_string(busiest->mAllEnemies.size()) + " enemies");
}
BENCHMARK(BM_BusiestRoomFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
