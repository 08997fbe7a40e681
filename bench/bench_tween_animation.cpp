// Per-frame cost of the tween manager and the animators at the game's scale and well beyond it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/animation/Animator.h"
#include "platform/animation/RigBones.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/tween/Tween.h"

namespace {

// The library may call a benchmark function several times while it looks for an iteration count,
// so each call starts its own engine and shuts it down at the end.
void StartEngine() {
    Debug::SetLevel(LogLevel::Error);
    EngineConfig c;
    c.headless = true;
    c.resourceDir = KL_RESOURCE_DIR_FOR_BENCH;
    c.dataDir = (std::filesystem::temp_directory_path() / "kl-bench-tween").string();
    Engine::Get().Init(c);
}

// One frame with N live move tweens that loop forever.
void BM_TweenFrame(benchmark::State& state) {
    StartEngine();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Transform* t = GameObject::Create("t")->transform();
        // Endless loops keep all n tweens alive however many frames are timed. The durations
        // differ by a millisecond each, 1.0 to 1.099 s for n = 100, so the tweens do not all turn
        // round in the same frame.
        Tween::LocalMove(t, {1, 2, 3}, 1.0f + 0.001f * i).SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state)
        Engine::Get().Frame();
    // Items are tweens, so the rate per item can be compared across the sizes.
    state.SetItemsProcessed(state.iterations() * n);
    Engine::Get().Shutdown();
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One frame with N walking rag-doll rigs of eleven bones each.
void BM_AnimatorFrame(benchmark::State& state) {
    StartEngine();
    using namespace RigBones;
    const int n = static_cast<int>(state.range(0));
    // Loaded once and shared by every rig.
    auto controller = Resources::Load<AnimatorController>("Animations/Role");
    for (int i = 0; i < n; ++i) {
        GameObject* rig = GameObject::Create("Role");
        // A parent must be listed before its children, because the loop finds it by path among the
        // bones already made.
        for (const char* path : {kPelvis, kSpine, kHead, kUpperArmL, kLowerArmL, kUpperArmR, kLowerArmR,
                                 kUpperLegL, kLowerLegL, kUpperLegR, kLowerLegR}) {
            std::string p = path;
            // The text before the last slash is the parent's path, the rest the new bone's name:
            // "A/B/C" makes C under A/B. A path without a slash goes directly under the rig.
            size_t slash = p.rfind('/');
            Transform* parent =
                slash == std::string::npos ? rig->transform() : rig->transform()->Find(p.substr(0, slash));
            GameObject::Create(slash == std::string::npos ? p : p.substr(slash + 1), parent);
        }
        auto* a = rig->AddComponent<Animator>();
        // Set before Play(), which names a state to be found in it.
        a->Controller = controller;
        a->Play("TriggerMove");
    }
    for (auto _ : state)
        Engine::Get().Frame();
    // Items are rigs, not bones: 1000 rigs mean 11000 bones.
    state.SetItemsProcessed(state.iterations() * n);
    Engine::Get().Shutdown();
}
BENCHMARK(BM_AnimatorFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
