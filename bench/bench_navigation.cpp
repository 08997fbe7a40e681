// Navigation costs: building the mesh of a 40 x 40 m three-room level, and stepping 50 agents
// that chase a moving target (each agent is given the target again every step, as chasing
// enemies are).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSourceBox.h"
#include "platform/navigation/NavigationModule.h"

namespace {

void Box(const Vector3& position, const Vector3& size, const char* layer = "LAYER_MAP") {
    GameObject* go = GameObject::Create("Box");
    go->layer = LayerMask::NameToLayer(layer);
    go->transform()->SetPosition(position);
    go->AddComponent<NavMeshSourceBox>()->size = size;
}

// A wall along z at `x` from z = -20 to 20 with a 2 m door gap centred on `gapZ`.
void WallWithDoor(float x, float gapZ) {
    float southLen = gapZ - 1 + 20, northLen = 20 - (gapZ + 1);
    Box({x, 1.5f, -20 + southLen / 2}, {0.4f, 3, southLen});
    Box({x, 1.5f, 20 - northLen / 2}, {0.4f, 3, northLen});
}

// Three rooms across x, each 13.3 m wide, with a few crates and two open doors' frames.
void ThreeRoomLevel() {
    Box({0, -0.5f, 0}, {40, 1, 40});
    Box({0, 1.5f, -20}, {40, 3, 0.4f});
    Box({0, 1.5f, 20}, {40, 3, 0.4f});
    Box({-20, 1.5f, 0}, {0.4f, 3, 40});
    Box({20, 1.5f, 0}, {0.4f, 3, 40});
    WallWithDoor(-6.67f, 4);
    WallWithDoor(6.67f, -6);
    for (int i = 0; i < 6; ++i)
        Box({-15.0f + 6 * i, 0.5f, (i % 2 ? 8.0f : -10.0f)}, {1.5f, 1, 1.5f}, "LAYER_MAP_UNWALKABLE");
}

void StartEngine() {
    Debug::SetLevel(LogLevel::Warning);
    EngineConfig c;
    c.headless = true;
    c.resourceDir = KL_RESOURCE_DIR_FOR_BENCH;
    c.dataDir = "/tmp/kl-bench-navigation";
    Engine::Get().Init(c);
}

void BM_BuildThreeRoomLevel(benchmark::State& state) {
    StartEngine();
    ThreeRoomLevel();
    NavigationModule* nav = Engine::Get().GetModule<NavigationModule>();
    for (auto _ : state)
        benchmark::DoNotOptimize(nav->Rebuild());
    state.counters["tiles"] = nav->lastBuild().tiles;
    state.counters["polygons"] = nav->lastBuild().polygons;
    state.counters["triangles"] = nav->lastBuild().triangles;
    Engine::Get().Shutdown();
}
BENCHMARK(BM_BuildThreeRoomLevel)->Unit(benchmark::kMillisecond);

// A door in the first inner wall opened or closed: the touched tiles are carved again.
void BM_DoorOpensOrCloses(benchmark::State& state) {
    StartEngine();
    ThreeRoomLevel();
    GameObject* go = GameObject::Create("Door");
    go->transform()->SetPosition({-6.67f, 1, 4});
    auto* door = go->AddComponent<NavMeshObstacle>();
    door->size = {0.3f, 2, 2.2f};
    door->carving = true;
    NavigationModule* nav = Engine::Get().GetModule<NavigationModule>();
    nav->Rebuild();
    bool open = false;
    for (auto _ : state) {
        open = !open;
        door->SetEnabled(!open);
        nav->AfterUpdate(0, 0);
    }
    Engine::Get().Shutdown();
}
BENCHMARK(BM_DoorOpensOrCloses)->Unit(benchmark::kMicrosecond);

void BM_CrowdChasesMovingTarget(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    StartEngine();
    ThreeRoomLevel();
    NavigationModule* nav = Engine::Get().GetModule<NavigationModule>();
    nav->Rebuild();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Enemy");
        go->transform()->SetPosition({-17.0f + 1.2f * (i % 10), 0, -15.0f + 1.2f * (i / 10)});
        auto* a = go->AddComponent<NavMeshAgent>();
        a->stoppingDistance = 1.0f;
        agents.push_back(a);
    }
    const float dt = 1.0f / 30.0f;
    float t = 0;
    for (auto _ : state) {
        // The target walks a loop through all three rooms at 2 m/s.
        t += dt;
        float angle = t * 2.0f / 14.0f;
        Vector3 target{14.0f * std::cos(angle), 0, 12.0f * std::sin(angle)};
        for (NavMeshAgent* a : agents)
            a->SetDestination(target);
        nav->AfterUpdate(dt, dt);
    }
    int moving = 0;
    for (NavMeshAgent* a : agents)
        moving += a->velocity().magnitude() > 0.1f;
    state.counters["agents"] = count;
    state.counters["moving_at_end"] = moving;
    state.counters["per_agent"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Get().Shutdown();
}
BENCHMARK(BM_CrowdChasesMovingTarget)->Arg(50)->Unit(benchmark::kMicrosecond)->Iterations(3000);

} // namespace

BENCHMARK_MAIN();
