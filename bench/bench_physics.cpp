// The bomb scene: 20 rag-dolls, 40 props and 100 pre-cut pieces on a floor; at step 50 a blast
// kicks every body; 500 steps of 0.02 s. Runs once with the game's tuned world and once with
// Bullet's default world settings, and reports the per-step cost and how long after the blast
// every body is asleep. The worst step is the slowest step index, each index timed at its
// fastest over the iterations, so a moment the core was busy elsewhere does not count.
//
// `bench_physics --bomb-steps=tuned|defaults` instead runs the scene once up to the end of the
// measured window under callgrind's client requests (see bench/callgrind_bomb.sh): the window's
// steps are instrumented and each one dumped, and the awake bodies after each are printed.
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/demolition/DemolitionRigid.h"
#include "platform/demolition/ShatterTool.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr int kSteps = 500;
constexpr int kBlastStep = 50;
constexpr float kDt = 0.02f;
constexpr int kSleepTargetSteps = 125;       // 2.5 s after the blast
constexpr int kWindowFirst = kBlastStep;     // the callgrind window: the blast step ...
constexpr int kWindowLast = kBlastStep + 34; // ... and the 34 after it, everything flying

EngineConfig BenchConfig() {
    EngineConfig config;
    config.resourceDir = std::string(KL_RESOURCE_DIR_FOR_BENCH) + "/../tests/fixtures/physics";
    return config;
}

void Blast(const std::vector<Rigidbody*>& all) {
    for (Rigidbody* rb : all) {
        rb->SetIsKinematic(false);
        rb->AddExplosionForce(8, {0, 0, 0}, 30, 1, ForceMode::VelocityChange);
    }
}

void StaticBox(const std::string& name, const Vector3& pos, const Vector3& size) {
    GameObject* go = GameObject::Create(name);
    go->layer = LayerMask::NameToLayer("LAYER_MAP");
    go->transform()->SetPosition(pos);
    go->AddComponent<BoxCollider>()->SetSize(size);
}

std::vector<Rigidbody*> BuildScene() {
    StaticBox("Floor", {0, -0.5f, 0}, {80, 1, 80});
    StaticBox("WallN", {0, 2, 30}, {60, 4, 0.5f});
    StaticBox("WallS", {0, 2, -30}, {60, 4, 0.5f});
    auto doll = Resources::Load<Prefab>("Prefabs/Ragdoll");
    auto crate = Resources::Load<Prefab>("Prefabs/Crate");
    for (int i = 0; i < 20; ++i) {
        Vector3 at{-8.0f + 4.0f * static_cast<float>(i % 5), 0, -6.0f + 4.0f * static_cast<float>(i / 5)};
        Object::Instantiate(doll, at, Quaternion::identity());
    }
    for (int i = 0; i < 40; ++i) {
        Vector3 at{-10.0f + 2.5f * static_cast<float>(i % 9), 0.25f + 0.5f * static_cast<float>(i / 9), 9};
        Object::Instantiate(crate, at, Quaternion::identity());
    }
    for (int w = 0; w < 4; ++w) {
        GameObject* wall = GameObject::Create("Breakable" + std::to_string(w));
        wall->transform()->SetPosition({-9.0f + 6.0f * static_cast<float>(w), 1, -11});
        wall->AddComponent<BoxCollider>()->SetSize({3, 2, 0.4f});
        auto* tool = wall->AddComponent<ShatterTool>();
        tool->pieceCount = 25;
        tool->seed = w + 1;
        GameObject* root = tool->Fragment();
        wall->SetActive(false);
        auto* rigid = root->AddComponent<DemolitionRigid>();
        rigid->objectType = DemolitionObjectType::MeshRoot;
        rigid->Initialize();
    }
    std::vector<Rigidbody*> bodies;
    for (GameObject* r : Engine::Get().ActiveScene().GetRootGameObjects())
        r->GetComponentsInChildren(bodies);
    return bodies;
}

void BombScene(benchmark::State& state, bool tuned) {
    double mean = 0, asleepAfter = 0;
    int bodies = 0, runs = 0, awakeAtTarget = 0;
    std::vector<double> fastest(kSteps, 1e30);
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Get().Init(BenchConfig());
        Physics::SetSettings(tuned ? PhysicsSettings::Tuned() : PhysicsSettings::BulletDefaults());
        std::vector<Rigidbody*> all = BuildScene();
        bodies = static_cast<int>(all.size());
        state.ResumeTiming();
        double total = 0;
        int asleepStep = -1;
        for (int step = 0; step < kSteps; ++step) {
            if (step == kBlastStep) Blast(all);
            auto t0 = std::chrono::steady_clock::now();
            Physics::Simulate(kDt);
            double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            total += us;
            fastest[static_cast<size_t>(step)] = std::min(fastest[static_cast<size_t>(step)], us);
            if (step + 1 - kBlastStep == kSleepTargetSteps) awakeAtTarget = Physics::AwakeBodyCount();
            if (step > kBlastStep && asleepStep < 0 && Physics::AwakeBodyCount() == 0) asleepStep = step;
        }
        state.PauseTiming();
        mean += total / kSteps;
        asleepAfter += asleepStep < 0 ? -1.0 : (asleepStep + 1 - kBlastStep) * kDt;
        ++runs;
        Engine::Get().Shutdown();
        state.ResumeTiming();
    }
    // Step 0 builds the world from the scene; the steps after it are the simulation.
    auto worst = std::max_element(fastest.begin() + 1, fastest.end());
    state.counters["bodies"] = bodies;
    state.counters["step_mean_us"] = mean / runs;
    state.counters["step_worst_us"] = *worst;
    state.counters["worst_at_step"] = static_cast<double>(worst - fastest.begin());
    state.counters["build_step_us"] = fastest.front();
    state.counters["awake_at_2.5s"] = awakeAtTarget;
    state.counters["all_asleep_s"] = asleepAfter / runs; // game seconds after the blast; -1: never
}

// One run up to the end of the callgrind window; prints "step <n> awake <bodies>" per window step.
int BombSteps(bool tuned) {
    Engine::Get().Init(BenchConfig());
    Physics::SetSettings(tuned ? PhysicsSettings::Tuned() : PhysicsSettings::BulletDefaults());
    std::vector<Rigidbody*> all = BuildScene();
    for (int step = 0; step <= kWindowLast; ++step) {
        if (step == kBlastStep) Blast(all);
        if (step == kWindowFirst) CALLGRIND_START_INSTRUMENTATION;
        if (step >= kWindowFirst) CALLGRIND_ZERO_STATS;
        Physics::Simulate(kDt);
        if (step < kWindowFirst) continue;
        CALLGRIND_DUMP_STATS_AT(("step " + std::to_string(step)).c_str());
        std::printf("step %d awake %d\n", step, Physics::AwakeBodyCount());
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    Engine::Get().Shutdown();
    return 0;
}

} // namespace

BENCHMARK_CAPTURE(BombScene, tuned, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BombScene, bullet_defaults, false)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bomb-steps=tuned") == 0) return BombSteps(true);
        if (std::strcmp(argv[i], "--bomb-steps=defaults") == 0) return BombSteps(false);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
