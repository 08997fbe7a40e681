// Heap allocations per steady frame: the idle main panel and the sandbox with its bodies kept
// awake, headless and in a window (Mesa's software renderer on CI, SDL's offscreen driver when
// no display is set). Every operator new of the program is counted; the figure is the mean
// over the measured frames, after a warm-up that lets lists and caches reach their size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Window.h"

namespace {

std::atomic<long long> gAllocations{0};

void* Allocate(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kWarmUpFrames = 240;

// An engine run, headless or in a window, on a fresh data folder.
struct Run {
    std::unique_ptr<Window> window;
    std::string dataDir;
    std::string error;
    bool ok = false;
    explicit Run(bool windowed) {
        Debug::SetLevel(LogLevel::Warning);
        if (windowed) {
            if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
            setenv("SDL_AUDIODRIVER", "dummy", 0);
            window = Window::Open("Kickline bench", 540, 960, error);
            if (!window) return;
        }
        dataDir = (std::filesystem::temp_directory_path() / ("kl-alloc-bench-" + std::to_string(::getpid())))
                      .string();
        EngineConfig c;
        c.headless = !windowed;
        if (window) {
            c.width = window->drawableWidth();
            c.height = window->drawableHeight();
        }
        c.dataDir = dataDir;
        c.resourceDir = KL_RESOURCE_DIR_FOR_BENCH;
        Engine::Get().Init(c);
        ok = true;
    }
    ~Run() {
        if (!ok) return;
        Engine::Get().Shutdown();
        window.reset();
        std::filesystem::remove_all(dataDir);
    }
};

// From the first scene of the build list to the game scene with its main panel up.
bool ReachMainPanel() {
    if (!Engine::Get().LoadSceneNow(SceneManager::BuildList().at(0))) return false;
    for (int i = 0; i < 600 && SceneManager::GetActiveScene().name() != "Game"; ++i)
        Engine::Get().Frame();
    for (int i = 0; i < 60 && !GameObject::Find("Canvas/PanelMain"); ++i)
        Engine::Get().Frame();
    return GameObject::Find("Canvas/PanelMain") != nullptr;
}

void MeasureFrames(benchmark::State& state, const std::function<void(int)>& beforeFrame) {
    for (int i = 0; i < kWarmUpFrames; ++i) {
        beforeFrame(i);
        Engine::Get().Frame();
    }
    long long allocations = 0;
    int frame = kWarmUpFrames;
    for (auto _ : state) {
        beforeFrame(frame++);
        const long long before = gAllocations.load(std::memory_order_relaxed);
        Engine::Get().Frame();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocsPerFrame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_MainPanelIdle(benchmark::State& state) {
    Run run(state.range(0) != 0);
    if (!run.ok) {
        state.SkipWithError(("no GL context: " + run.error).c_str());
        return;
    }
    if (!ReachMainPanel()) {
        state.SkipWithError("the main panel did not come up");
        return;
    }
    MeasureFrames(state, [](int) {});
}
BENCHMARK(BM_MainPanelIdle)->ArgName("window")->Arg(0)->Arg(1)->Iterations(300);

// Every body of the sandbox is thrown up again every 40 frames, so it never settles: contacts
// are made and lost all the time.
void BM_SandboxAwake(benchmark::State& state) {
    Run run(state.range(0) != 0);
    if (!run.ok) {
        state.SkipWithError(("no GL context: " + run.error).c_str());
        return;
    }
    Engine::Get().LoadSceneNow("Sandbox");
    std::vector<Rigidbody*> bodies;
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects())
        root->GetComponentsInChildren(bodies);
    int awake = 0;
    MeasureFrames(state, [&](int frame) {
        if (frame % 40 != 0) return;
        for (size_t i = 0; i < bodies.size(); ++i) {
            const float side = static_cast<float>(static_cast<int>(i % 5) - 2);
            bodies[i]->AddForce({side * 0.6f, 4.5f, 0.8f}, ForceMode::VelocityChange);
        }
    });
    for (Rigidbody* b : bodies)
        awake += b->IsSleeping() ? 0 : 1;
    state.counters["bodies"] = static_cast<double>(bodies.size());
    state.counters["awakeAtEnd"] = awake;
}
BENCHMARK(BM_SandboxAwake)->ArgName("window")->Arg(0)->Arg(1)->Iterations(300);

} // namespace

BENCHMARK_MAIN();
