// Frame cost of the renderer in a window on whatever GL the machine has (Mesa's software
// renderer on CI, with SDL's offscreen driver when no display is set).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Window.h"

namespace {

// Owns the window and the engine run inside it for the length of one benchmark call. If the window
// can't be opened, window stays null, error holds the reason and the engine is not started, so
// callers must check window before they touch the engine.
struct WindowRun {
    std::unique_ptr<Window> window;
    std::string dataDir;
    std::string error;
    WindowRun() {
        // The last argument 0 keeps a driver the user has already chosen. This must come before
        // the window is opened, when SDL picks its video driver.
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Debug::SetLevel(LogLevel::Warning);
        window = Window::Open("Kickline bench", 540, 960, error);
        if (!window) return;
        dataDir = (std::filesystem::temp_directory_path() / ("kl-render-bench-" + std::to_string(::getpid())))
                      .string();
        EngineConfig c;
        c.headless = false;
        // Taken from the window rather than from the 540 x 960 asked for, since the drawable size
        // can differ on a scaled display.
        c.width = window->drawableWidth();
        c.height = window->drawableHeight();
        c.dataDir = dataDir;
        c.resourceDir = KL_RESOURCE_DIR_FOR_BENCH;
        Engine::Get().Init(c);
    }
    ~WindowRun() {
        if (!window) return;
        // The engine goes before the window, while the GL context its renderer uses still exists;
        // the data folder goes last.
        Engine::Get().Shutdown();
        window.reset();
        std::filesystem::remove_all(dataDir);
    }
};

// Call it after the timed loop but before the WindowRun leaves scope, because its destructor shuts
// the engine down.
void Report(benchmark::State& state) {
    const RenderStats& s = RenderModule::Get()->stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["meshes"] = s.meshInstances;
}

void BM_SandboxFrame(benchmark::State& state) {
    WindowRun run;
    if (!run.window) {
        state.SkipWithError(("no GL context: " + run.error).c_str());
        return;
    }
    Engine::Get().LoadSceneNow("Sandbox");
    for (auto _ : state)
        Engine::Get().Frame();
    Report(state);
}
BENCHMARK(BM_SandboxFrame)->Unit(benchmark::kMillisecond);

// The sandbox plus a field of props in four materials: the draw count must stay flat.
void BM_CrowdedRoomFrame(benchmark::State& state) {
    WindowRun run;
    if (!run.window) {
        state.SkipWithError(("no GL context: " + run.error).c_str());
        return;
    }
    Engine::Get().LoadSceneNow("Sandbox");
    const char* materials[] = {"Materials/Box", "Materials/Dummy", "Materials/DummyJoint", "Materials/Wall"};
    const char* meshes[] = {"Cube", "Sphere", "Capsule", "Cylinder"};
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Prop" + std::to_string(i));
        // Layers of 210 props, 21 along x and 10 along z. For i = 250 the position is x = 2.25, y
        // = 0.45, z = -0.7: column 19, second layer, second row.
        go->transform()->SetPosition({-2.5f + 0.25f * static_cast<float>(i % 21),
                                      0.15f + 0.3f * static_cast<float>(i / 210),
                                      -1.0f + 0.3f * static_cast<float>((i / 21) % 10)});
        go->transform()->SetLocalScale({0.2f, 0.2f, 0.2f});
        go->AddComponent<MeshFilter>()->SetMeshName(meshes[i % 4]);
        // Dividing by 4 first makes the material change once per round of meshes, so 16 props in a
        // row cover all 16 pairs; i = 6 is a Capsule in Dummy.
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(
            Resources::Load<Material>(materials[(i / 4) % 4]));
    }
    for (auto _ : state)
        Engine::Get().Frame();
    Report(state);
}
// Two sizes, so that drawCalls can be compared between them.
BENCHMARK(BM_CrowdedRoomFrame)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
