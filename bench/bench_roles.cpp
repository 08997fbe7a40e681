// Role benchmarks.
// RagdollIntoWall/<template>: a role kicked at the player's kick force into a wall 3 m away, from several
// angles; reports when it lands, how long after landing every body sleeps (target: within 2.5 s)
// and the largest body speed seen once all are asleep (target: 0, no jitter at rest).
// WalkingCrowd/N: 20 enemies walking up to the player on a navigation mesh and animating, with N
// rag-dolls in flight (every 1.5 s the last ones go and N fresh ones are kicked); reports the
// headless frame cost (target with N = 2: 0.5 ms per frame on one core).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "enemies/Role.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshSourceBox.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerController.h"

namespace {

// Both benchmarks call this at the start of a round and Engine::Shutdown at its end, so no world
// carries over into the next round. The data folder has a fixed name under the system's temporary
// directory.
void StartEngine() {
    EngineConfig config;
    config.resourceDir = KL_RESOURCE_DIR_FOR_BENCH;
    config.dataDir = (std::filesystem::temp_directory_path() / "kl_bench_roles").string();
    Engine::Get().Init(config);
}

// One size feeds both the collider and the navigation source, so the walkable area matches the
// shape that bodies collide with.
void Box(const char* name, const char* layer, const Vector3& pos, const Vector3& size, bool walkable) {
    GameObject* go = GameObject::Create(name);
    go->layer = LayerMask::NameToLayer(layer);
    go->transform()->SetPosition(pos);
    go->AddComponent<BoxCollider>()->SetSize(size);
    if (walkable) go->AddComponent<NavMeshSourceBox>()->size = size;
}

// Builds a kinematic player, which physics steps do not push around, and registers it as
// GameManager's CurPlayer, so one must exist before the roles are woken.
PlayerController* Player(const Vector3& pos) {
    GameObject* go = GameObject::Create("Player");
    go->tag = "Player";
    go->transform()->SetPosition(pos);
    auto* col = go->AddComponent<CapsuleCollider>();
    col->SetRadius(0.3f);
    col->SetHeight(1.8f);
    // Half of the 1.8 height, so the capsule's lower end sits at the object's own position and a
    // player placed at y = 0 stands on the floor.
    col->SetCenter({0, 0.9f, 0});
    go->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* p = go->AddComponent<PlayerController>();
    p->PlayerHP = 1000000;
    p->SetAliveStatus(true);
    GameManager::Instance()->CurPlayer = p;
    return p;
}

Role* Spawn(const std::shared_ptr<Prefab>& prefab, const Vector3& pos, float yaw) {
    GameObject* go = Object::Instantiate(prefab, pos, Quaternion::Euler({0, yaw, 0}));
    return go->GetComponent<Role>();
}

Transform* Kicker(const Vector3& pos, float yaw) {
    Transform* t = GameObject::Create("Kicker")->transform();
    t->SetPosition(pos);
    t->SetEulerAngles({0, yaw, 0});
    return t;
}

// One part that reports MapDone is enough; the others may still be in the air. Null entries are
// skipped.
bool Landed(const Role& r) {
    for (const auto& d : *r.HMDList())
        if (d && d->MapDone()) return true;
    return false;
}

// Null and kinematic bodies do not count, so a role without a single dynamic body passes as
// asleep. That is why the caller asks Landed first.
bool AllAsleep(const Role& r) {
    for (const auto& rb : r.DollBodies())
        if (rb && !rb->isKinematic() && !rb->IsSleeping()) return false;
    return true;
}

// Takes the larger of linear and angular speed over the bodies, so a part that spins on the spot
// shows up too. The result mixes the two units and is 0 for a role without bodies.
float FastestBody(const Role& r) {
    float fastest = 0;
    for (const auto& rb : r.DollBodies())
        if (rb) fastest = std::max({fastest, rb->velocity().magnitude(), rb->angularVelocity().magnitude()});
    return fastest;
}

// Every yaw gets a fresh engine and world, so one iteration is five separate flights. The timer is
// not paused around the set-up; the figures to read are the counters, which are taken from
// simulated time.
void RagdollIntoWall(benchmark::State& state, const char* pTemplate) {
    const float yaws[] = {0, -25, 25, -45, 45};
    double worstSleep = 0, worstLand = 0, worstJitter = 0, meanSleep = 0;
    int runs = 0, neverAsleep = 0;
    for (auto _ : state) {
        for (float yaw : yaws) {
            StartEngine();
            // Centred at y = -0.5 with a height of 1, so its top is at y = 0, where the role and
            // the player are placed.
            Box("Floor", "LAYER_MAP", {0, -0.5f, 0}, {40, 1, 40}, true);
            // The wall is 1 thick around z = 3.5, so its near face is at 3.5 - 0.5 = 3, three
            // metres from the role at the origin.
            Box("Wall", "LAYER_MAP_UNWALKABLE", {0, 2, 3.5f}, {20, 4, 1}, false);
            Player({0, 0, -10});
            auto prefab = Resources::Load<Prefab>(std::string("Prefabs/Roles/") + pTemplate);
            Role* role = Spawn(prefab, {0, 0, 0}, 180);
            role->RoleHp = 1; // the kick is lethal: the body flies
            role->WakeUp();
            Engine::Get().RunFrames(3);
            role->Kicked(Kicker({0, 1.6f, -1}, yaw)); // the camera's kick: forward, tilted up
            double landAt = -1, asleepAt = -1;
            float jitter = 0;
            // All 240 frames run even when the bodies sleep early, because the frames after that
            // are the ones that show jitter.
            for (int frame = 0; frame < 30 * 8; ++frame) {
                Engine::Get().Frame();
                double t = Time::time;
                // The landing is tested before the sleep, so both can be noted in the same frame,
                // which gives a sleep time of 0. Each time is set once and keeps its first value.
                if (landAt < 0 && Landed(*role)) landAt = t;
                if (landAt >= 0 && asleepAt < 0 && AllAsleep(*role)) asleepAt = t;
                // Sampling goes on from the first sleeping frame to the end, so a body that wakes
                // again raises the figure.
                if (asleepAt >= 0) jitter = std::max(jitter, FastestBody(*role));
            }
            // A landing at 2.0 and sleep at 3.5 give 1.5; -1 marks a run that never fell asleep. A
            // run that never landed is among those, since asleepAt is set only after landAt.
            double sleepAfterLand = asleepAt < 0 ? -1 : asleepAt - landAt;
            if (sleepAfterLand < 0) ++neverAsleep;
            worstSleep = std::max(worstSleep, sleepAfterLand);
            meanSleep += sleepAfterLand;
            worstLand = std::max(worstLand, landAt);
            worstJitter = std::max(worstJitter, static_cast<double>(jitter));
            ++runs;
            Engine::Get().Shutdown();
        }
    }
    state.counters["land_s_worst"] = worstLand;
    state.counters["asleep_after_land_s_mean"] = meanSleep / runs;
    state.counters["asleep_after_land_s_worst"] = worstSleep; // target <= 2.5
    state.counters["never_asleep"] = neverAsleep;             // target 0
    state.counters["speed_after_sleep_max"] = worstJitter;    // target 0
}

// Each frame is timed by hand with steady_clock and goes either to the spawn totals or to the
// walking totals. The library's own timer is paused for building the world, swapping the rag-dolls
// and shutting down.
void WalkingCrowd(benchmark::State& state) {
    double totalMs = 0, worstMs = 0, spawnMs = 0;
    int frames = 0, spawnFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StartEngine();
        Box("Floor", "LAYER_MAP", {0, -0.5f, 0}, {60, 1, 60}, true);
        Player({0, 0, 0});
        auto enemy = Resources::Load<Prefab>("Prefabs/Roles/Enemy");
        for (int i = 0; i < 20; ++i) {
            // Spreads the enemies evenly on a circle of radius 22 around the player: i = 5 gives a
            // quarter turn, about 1.571 rad, and so a place near (22, 0, 0).
            float a = static_cast<float>(i) * 6.2831853f / 20;
            Role* r = Spawn(enemy, {22 * std::sin(a), 0, 22 * std::cos(a)}, 0);
            r->MoveSpeed = 1.1f;
            r->WakeUp();
        }
        Engine::Get().RunFrames(10); // navigation mesh built, agents placed
        state.ResumeTiming();
        std::vector<Ref<Role>> flyers;
        for (int frame = 0; frame < 30 * 12; ++frame) {
            // The 360 frames hold eight rounds, at frames 0, 45 and so on up to 315. With an
            // argument of 0 there are none, and the crowd walks alone.
            if (frame % 45 == 0 && state.range(0) > 0) {
                state.PauseTiming();
                // An entry that no longer refers to a role is skipped; the list is then emptied so
                // that it holds just the current round.
                for (const Ref<Role>& old : flyers)
                    if (old) Object::Destroy(old->gameObject());
                flyers.clear();
                for (int k = 0; k < state.range(0); ++k) {
                    // The flyers start 12 apart: k = 0 at x = -6 with yaw 30, k = 1 at x = 6 with
                    // yaw -30.
                    float x = -6.0f + 12.0f * static_cast<float>(k);
                    Role* flyer = Spawn(enemy, {x, 0, -12}, 0);
                    flyer->WakeUp();
                    flyer->Kicked(Kicker({x, 1.6f, -13}, k % 2 ? -30.0f : 30.0f));
                    flyers.push_back(flyer);
                }
                state.ResumeTiming();
            }
            auto t0 = std::chrono::steady_clock::now();
            Engine::Get().Frame();
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            // The frames that build the new rag-dolls into the simulation and drop the old ones
            // are counted apart: the figure is the cost of walking and flying.
            if (state.range(0) > 0 && frame % 45 < 3) {
                spawnMs += ms;
                ++spawnFrames;
                continue;
            }
            totalMs += ms;
            worstMs = std::max(worstMs, ms);
            ++frames;
        }
        state.PauseTiming();
        Engine::Get().Shutdown();
        state.ResumeTiming();
    }
    state.counters["frame_ms_mean"] = totalMs / frames; // target <= 0.5
    state.counters["frame_ms_worst"] = worstMs;
    // With an argument of 0 no frame is counted as a spawn frame, so the division needs this
    // guard.
    state.counters["spawn_frame_ms_mean"] = spawnFrames ? spawnMs / spawnFrames : 0;
}

} // namespace

BENCHMARK_CAPTURE(RagdollIntoWall, enemy, "Enemy")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(RagdollIntoWall, boss, "EnemyBoss")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(RagdollIntoWall, hostage, "HostageFemale")->Unit(benchmark::kMillisecond)->Iterations(1);
// The run with 0 is the baseline; its difference from the run with 2 is what the flying rag-dolls
// cost.
BENCHMARK(WalkingCrowd)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();
