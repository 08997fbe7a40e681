// Headless frames of the busiest room of the largest shipped level, in play with every enemy
// awake, walking and animating, the player unable to die:
// BusyRoom/busy: two enemies kicked into flight every 1.5 s and the room's props kicked about
//   (target: 0.33 ms per frame on one core);
// BusyRoom/stress: forty enemies kicked into flight and a hundred props flying every 1.5 s
//   (target: 3.3 ms per frame).
// `bench_busy_room --flyers=N` runs the stress volley with N flyers and 2.5 N props instead
// (BusyRoom/flyers_N), to see how the cost grows with the crowd.
// The frames that add the new flyers and drop the old ones are counted apart: the figures are
// the cost of the fight; us_per_awake_body is the mean frame over the mean awake bodies. Under `valgrind
// --tool=callgrind --collect-atstart=no` only those counted frames are collected.
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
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
#include "objects/NormalKickable.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "player/PlayerController.h"

namespace {

constexpr int kCycleFrames = 45; // a fresh volley every 1.5 s
constexpr int kSettleFrames = 3; // frames after a volley counted apart
constexpr int kCycles = 6;

// The largest level's run started, its busiest room in play with every enemy awake; null when
// the level run did not start.
Room* StartBusiestRoom() {
    Debug::SetLevel(LogLevel::Warning);
    EngineConfig config;
    config.headless = true;
    config.dataDir = (std::filesystem::temp_directory_path() / "kl-bench-busy-room").string();
    std::filesystem::remove_all(config.dataDir);
    config.resourceDir = KL_RESOURCE_DIR_FOR_BENCH;
    Engine::Get().Init(config);
    return EnterBusiestRoomOfLargestLevel();
}

Transform* Kicker(const Vector3& at, float yaw) {
    Transform* t = GameObject::Create("Kicker")->transform();
    t->SetPosition(at - Quaternion::Euler({0, yaw, 0}) * Vector3{0, 0, 1});
    t->SetEulerAngles({0, yaw, 0});
    return t;
}

// Kicked enemies and props of one volley, dropped before the next.
class Volley {
public:
    Volley(Room& room, int flyers, int props) : mRoom(room), mFlyers(flyers), mProps(props) {}
    ~Volley() { Clear(); }

    void Launch() {
        Clear();
        Vector3 centre = mRoom.transform()->position();
        auto enemy = Resources::Load<Prefab>("Prefabs/Roles/Enemy");
        for (int i = 0; i < mFlyers; ++i) {
            Vector3 at = centre + Offset(i, mFlyers, 3);
            auto* role = Object::Instantiate(enemy, at, Quaternion::identity())->GetComponent<Role>();
            if (!role) continue;
            role->WakeUp();
            role->Kicked(Kick(at, i));
            mSpawned.push_back(role->gameObject());
        }
        // The room's own props are kicked about; a stress volley adds crates and barrels.
        int i = 0;
        for (const Ref<NormalKickable>& prop : mRoom.mAllKickable) {
            if (prop) prop->Kicked(Kick(prop->transform()->position(), i++));
        }
        const char* kinds[] = {"Prefabs/Props/Crate", "Prefabs/Props/Barrel", "Prefabs/Props/CrateSmall"};
        for (int k = 0; k < mProps; ++k) {
            Vector3 at = centre + Offset(k, mProps, 5) + Vector3{0, 0.5f, 0};
            GameObject* go =
                Object::Instantiate(Resources::Load<Prefab>(kinds[k % 3]), at, Quaternion::identity());
            if (!go) continue;
            mSpawned.push_back(go);
            if (auto* prop = go->GetComponent<NormalKickable>()) prop->Kicked(Kick(at, k));
        }
    }

private:
    static Vector3 Offset(int i, int count, float radius) {
        float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(std::max(count, 1));
        float r = radius * (0.4f + 0.6f * static_cast<float>(i % 3) / 2);
        return {r * std::sin(a), 0, r * std::cos(a)};
    }
    Transform* Kick(const Vector3& at, int i) {
        Transform* t = Kicker(at, static_cast<float>((i * 67) % 360));
        mSpawned.push_back(t->gameObject());
        return t;
    }
    void Clear() {
        for (const Ref<GameObject>& go : mSpawned) {
            if (go) Object::Destroy(go.Get());
        }
        mSpawned.clear();
    }

    Room& mRoom;
    int mFlyers, mProps;
    std::vector<Ref<GameObject>> mSpawned;
};

void BusyRoom(benchmark::State& state, int flyers, int props) {
    Room* room = StartBusiestRoom();
    if (!room) {
        state.SkipWithError("no level run");
        Engine::Get().Shutdown();
        return;
    }
    double totalMs = 0, worstMs = 0, awake = 0;
    int frames = 0;
    {
        Volley volley(*room, flyers, props);
        for (auto _ : state) {
            for (int frame = 0; frame < kCycles * kCycleFrames; ++frame) {
                if (frame % kCycleFrames == 0) volley.Launch();
                bool counted = frame % kCycleFrames >= kSettleFrames;
                if (counted) CALLGRIND_TOGGLE_COLLECT;
                auto t0 = std::chrono::steady_clock::now();
                Engine::Get().Frame();
                double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                if (!counted) continue;
                CALLGRIND_TOGGLE_COLLECT;
                totalMs += ms;
                worstMs = std::max(worstMs, ms);
                awake += Physics::AwakeBodyCount();
                ++frames;
            }
        }
    }
    state.counters["frame_ms_mean"] = totalMs / frames;
    state.counters["frame_ms_worst"] = worstMs;
    state.counters["awake_bodies_mean"] = awake / frames;
    state.counters["us_per_awake_body"] = awake > 0 ? totalMs * 1000 / awake : 0;
    state.counters["bodies"] = Physics::BodyCount();
    state.SetLabel(room->gameObject()->name + " with " + std::to_string(room->mAllEnemies.size()) +
                   " enemies, " + std::to_string(room->mAllKickable.size()) + " props");
    Engine::Get().Shutdown();
}

} // namespace

BENCHMARK_CAPTURE(BusyRoom, busy, 2, 0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BusyRoom, stress, 40, 100)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--flyers=", 9) != 0) continue;
        int flyers = std::max(0, std::atoi(argv[i] + 9));
        // Ours, not the benchmark library's: taken out of the arguments.
        std::copy(argv + i + 1, argv + argc, argv + i);
        --argc;
        --i;
        benchmark::ClearRegisteredBenchmarks();
        benchmark::RegisterBenchmark(("BusyRoom/flyers_" + std::to_string(flyers)).c_str(), BusyRoom, flyers,
                                     flyers * 5 / 2)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
