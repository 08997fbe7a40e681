// Frames of a room full of the shipped props: 30 props kicked at once into the walls (flying,
// striking, bursting into mesh pieces that fly and fade), and a bomb going off among them.
// Reports the mean and worst headless frame over the two seconds after the kicks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "flow/GameManager.h"
#include "map/MapManager.h"
#include "map/Room.h"
#include "objects/Bomb.h"
#include "objects/NormalKickable.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"

namespace {

// Also the divisor of each run's sum, so the mean stays a per-frame figure if this changes.
constexpr int kFrames = 60;

// The log level is set before Init() so that start-up messages below errors are held back too.
void StartEngine() {
    Debug::SetLevel(LogLevel::Error);
    EngineConfig c;
    c.headless = true;
    c.resourceDir = KL_RESOURCE_DIR_FOR_BENCH;
    c.dataDir = (std::filesystem::temp_directory_path() / "kl-bench-props").string();
    Engine::Get().Init(c);
}

void Solid(const std::string& name, const Vector3& pos, const Vector3& size) {
    GameObject* go = GameObject::Create(name);
    go->layer = LayerMask::NameToLayer("LAYER_MAP");
    go->transform()->SetPosition(pos);
    go->AddComponent<BoxCollider>()->SetSize(size);
}

// The room in play with 30 props in rows and a bomb in their middle; returns the props.
std::vector<NormalKickable*> BuildRoom(Bomb*& bomb) {
    // With boxes centred on their positions, the floor's top lies at y = 0 and the walls span y =
    // 0 to 3. The side at z = -7, where the kicker stands, has no wall.
    Solid("Floor", {0, -0.5f, 0}, {14, 1, 14});
    Solid("WallN", {0, 1.5f, 7}, {14, 3, 0.4f});
    Solid("WallE", {7, 1.5f, 0}, {0.4f, 3, 14});
    Solid("WallW", {-7, 1.5f, 0}, {0.4f, 3, 14});
    GameObject* mapGo = GameObject::Create("Map");
    auto* map = mapGo->AddComponent<MapManager>();
    GameObject* roomGo = GameObject::Create("Room", mapGo->transform());
    auto* room = roomGo->AddComponent<Room>();
    // The map and room are linked by hand, before the props are made and InitRoom() runs.
    map->mCurrentRoom = room;
    GameManager::Instance()->CurMap = map;
    const char* kinds[] = {"Crate", "Barrel", "Chair", "CrateSmall", "HoldBox", "ItemHitBall"};
    std::vector<NormalKickable*> props;
    for (int i = 0; i < 30; ++i) {
        auto prefab = Resources::Load<Prefab>(std::string("Prefabs/Props/") + kinds[i % 6]);
        // Six columns by five rows: i % 6 picks both the kind and the column, i / 6 the row. For i
        // = 8 that is a Chair at x = -1, z = -2.4; the last prop, i = 29, lands at x = 5, z = 2.4.
        Vector3 at{-5.0f + 2.0f * static_cast<float>(i % 6), 0.6f, -4.0f + 1.6f * static_cast<float>(i / 6)};
        GameObject* go = Object::Instantiate(prefab, roomGo->transform());
        go->transform()->SetPosition(at);
        // Each prefab in kinds has to carry a NormalKickable, as the benchmark calls Kicked() on
        // every pointer stored here.
        props.push_back(go->GetComponent<NormalKickable>());
    }
    GameObject* b = Object::Instantiate(Resources::Load<Prefab>("Prefabs/Props/Bomb"), roomGo->transform());
    b->transform()->SetPosition({0, 0.3f, 0});
    bomb = b->GetComponent<Bomb>();
    // Comes last, when the props and the bomb are already children of the room.
    room->InitRoom();
    return props;
}

// Each iteration builds a new engine and room, because the kicks and the explosion use the old one
// up. The library's timer covers just the frame loop; frames are also timed one by one, since the
// library reports no worst frame.
void BM_PropsKickedFrame(benchmark::State& state) {
    double mean = 0, worst = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StartEngine();
        Bomb* bomb = nullptr;
        std::vector<NormalKickable*> props = BuildRoom(bomb);
        Engine::Get().RunFrames(15); // settle
        GameObject* kicker = GameObject::Create("Kicker");
        kicker->transform()->SetPosition({0, 1.5f, -6});
        for (NormalKickable* p : props)
            p->Kicked(kicker->transform());
        bomb->Explode();
        state.ResumeTiming();
        double sum = 0;
        for (int f = 0; f < kFrames; ++f) {
            auto t0 = std::chrono::steady_clock::now();
            Engine::Get().Frame();
            double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            sum += us;
            worst = std::max(worst, us);
        }
        mean += sum / kFrames;
        runs++;
        state.PauseTiming();
        Engine::Get().Shutdown();
        // Resumed before the loop turns, as the next pass begins by pausing a running timer.
        state.ResumeTiming();
    }
    state.counters["frame_mean_us"] = mean / runs;
    state.counters["frame_worst_us"] = worst;
}

} // namespace

// The reported time is for all 60 frames of a run, not for one. The count is fixed because the
// library sizes its runs by timed work and would not see the costly untimed set-up.
BENCHMARK(BM_PropsKickedFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
