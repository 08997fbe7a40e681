// One headless frame of a room in play: the shipped player template holding an item on the
// line while the finger drags the aim to and fro (the ray, the lock-on checks, the hook), and 30
// crates kept awake around the room. Target: at most 0.3 ms per frame on one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "flow/PlayerData.h"
#include "flow/Settings.h"
#include "objects/NormalKickable.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshSourceBox.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "player/PlayerController.h"

namespace {

void StaticBox(const char* name, int layer, const Vector3& at, const Vector3& size) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->transform()->SetPosition(at);
    // The size goes into the transform's scale, while the collider and the navigation box keep
    // their default sizes. The floor, 1 thick and centred at y = -0.5, therefore has its top at y
    // = 0.
    go->transform()->SetLocalScale(size);
    go->AddComponent<BoxCollider>();
    go->AddComponent<NavMeshSourceBox>();
}

NormalKickable* Crate(const Vector3& at, bool holdable) {
    GameObject* go = GameObject::Create("Crate");
    go->layer = 12;
    go->transform()->SetPosition(at);
    go->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    go->AddComponent<MeshFilter>()->SetMeshName("Cube");
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(Resources::Load<Material>("Materials/Box"));
    go->AddComponent<BoxCollider>();
    go->AddComponent<Rigidbody>();
    auto* k = go->AddComponent<NormalKickable>();
    k->IsHoldable = holdable;
    return k;
}

// The library may call this several times while it settles on an iteration count, so each call
// builds the whole room and shuts the engine down again.
void PlayerAimingFrame(benchmark::State& state) {
    EngineConfig config;
    config.resourceDir = KL_RESOURCE_DIR_FOR_BENCH;
    config.dataDir = "/tmp/kl-bench-player";
    Engine::Get().Init(config);
    StaticBox("Floor", 9, {0, -0.5f, 0}, {24, 1, 24});
    for (int i = 0; i < 4; ++i) {
        // i = 0 and 2 give the walls at z = 12 and -12, i = 1 and 3 those at x = 12 and -12.
        const float s = i < 2 ? 1.0f : -1.0f;
        StaticBox("Wall", 10, i % 2 ? Vector3{12 * s, 1.5f, 0} : Vector3{0, 1.5f, 12 * s},
                  i % 2 ? Vector3{0.4f, 3, 24} : Vector3{24, 3, 0.4f});
    }
    GameObject* go = Object::Instantiate(Resources::Load<Prefab>("Prefabs/Player"), Vector3{0, 0, -8},
                                         Quaternion::identity());
    auto* player = go->GetComponent<PlayerController>();
    player->InitPlayer();
    StaticBox("Pedestal", 10, {0, 0.675f, -3}, {0.6f, 1.35f, 0.6f});
    // The pedestal's top is at 0.675 + 0.675 = 1.35; adding half the crate's 0.5 height gives 1.6,
    // so the crate rests on it.
    Crate({0, 1.6f, -3}, true);
    std::vector<Rigidbody*> crates;
    for (int i = 0; i < 30; ++i) {
        // Rows of seven, 2.5 apart and 0.6 high, which leaves 0.1 between stacked crates. The
        // last, i = 29, lands at x = -5, y = 2.7.
        Vector3 at{-7.5f + 2.5f * static_cast<float>(i % 7), 0.3f + 0.6f * static_cast<float>(i / 7), 4};
        crates.push_back(Crate(at, false)->Body());
    }
    Engine::Get().RunFrames(5);
    Input::ScriptTap(Time::frameCount, {270, 480}, 2);
    // Stops as soon as the item is held; the limit of 120 frames keeps a failed pick-up from
    // looping forever.
    for (int i = 0; i < 120 && !player->mIsHolding; ++i)
        Engine::Get().Frame();
    if (!player->mIsHolding) state.SkipWithError("the player never held the item");
    // The pointer goes down once and is not released in the loop, so the moves below form one
    // continuous drag.
    Input::PointerDown({270, 480});
    long long frame = 0;
    int awake = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Keep every crate tumbling and the finger moving.
        for (Rigidbody* rb : crates) {
            // Only sleeping crates are pushed, and the push is a velocity change, so it does not
            // depend on mass.
            if (rb->IsSleeping()) rb->AddForce({0, 3, 0}, ForceMode::VelocityChange);
        }
        // x swings between 150 and 390 about once every 126 frames, at a fixed y.
        Input::PointerMove({270 + 120 * std::sin(static_cast<float>(frame++) * 0.05f), 480});
        state.ResumeTiming();
        Engine::Get().Frame();
        state.PauseTiming();
        // Reset on every iteration, so the counter reports the last frame alone.
        awake = 0;
        for (Rigidbody* rb : crates)
            awake += !rb->IsSleeping();
        state.ResumeTiming();
    }
    state.counters["crates_awake"] = awake;
    state.counters["holding"] = player->mIsHolding;
    state.counters["aiming"] = player->IsAiming();
    Engine::Get().Shutdown();
}

} // namespace

BENCHMARK(PlayerAimingFrame)->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK_MAIN();
