// The bomb scene: 20 rag-dolls, 40 props and 100 pre-cut pieces on a floor; at step 50 a blast
// kicks every body; 500 steps of 0.02 s. Runs once with the game's tuned world and once with
// Bullet's default world settings, and reports the per-step cost and how long after the blast
// every body is asleep.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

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
constexpr int kSleepTargetSteps = 125; // 2.5 s after the blast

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
    EngineConfig config;
    config.resourceDir = std::string(KL_RESOURCE_DIR_FOR_BENCH) + "/../tests/fixtures/physics";
    double mean = 0, worst = 0, asleepAfter = 0;
    int bodies = 0, runs = 0, awakeAtTarget = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Get().Init(config);
        Physics::SetSettings(tuned ? PhysicsSettings::Tuned() : PhysicsSettings::BulletDefaults());
        std::vector<Rigidbody*> all = BuildScene();
        bodies = static_cast<int>(all.size());
        state.ResumeTiming();
        double total = 0, slowest = 0;
        int asleepStep = -1;
        for (int step = 0; step < kSteps; ++step) {
            if (step == kBlastStep) {
                for (Rigidbody* rb : all) {
                    rb->SetIsKinematic(false);
                    rb->AddExplosionForce(8, {0, 0, 0}, 30, 1, ForceMode::VelocityChange);
                }
            }
            auto t0 = std::chrono::steady_clock::now();
            Physics::Simulate(kDt);
            double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            total += us;
            slowest = std::max(slowest, us);
            if (step + 1 - kBlastStep == kSleepTargetSteps) awakeAtTarget = Physics::AwakeBodyCount();
            if (step > kBlastStep && asleepStep < 0 && Physics::AwakeBodyCount() == 0) asleepStep = step;
        }
        state.PauseTiming();
        mean += total / kSteps;
        worst = std::max(worst, slowest);
        asleepAfter += asleepStep < 0 ? -1.0 : (asleepStep + 1 - kBlastStep) * kDt;
        ++runs;
        Engine::Get().Shutdown();
        state.ResumeTiming();
    }
    state.counters["bodies"] = bodies;
    state.counters["step_mean_us"] = mean / runs;
    state.counters["step_worst_us"] = worst;
    state.counters["awake_at_2.5s"] = awakeAtTarget;
    state.counters["all_asleep_s"] = asleepAfter / runs; // game seconds after the blast; -1: never
}

} // namespace

BENCHMARK_CAPTURE(BombScene, tuned, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BombScene, bullet_defaults, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
