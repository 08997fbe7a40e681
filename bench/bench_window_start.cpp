// From nothing to the interactive main panel in a window, as a player's launch: the display,
// the engine (renderer, sound device, ...), the launch scene, the game scene and the frames
// until the main panel exists while the window and its GL context open in the background, the
// wait for them, and the panel's first drawn frame. Run it under Xvfb with Mesa, without
// SDL_AUDIODRIVER, so the sound device is probed as on a real start. One start per run (a
// process keeps what it loaded, and SDL its audio driver choice); run it a few times. The
// phases are reported in milliseconds.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Window.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void BM_WindowStartToMainPanel(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Debug::SetLevel(LogLevel::Warning);
    const std::string dataDir =
        (std::filesystem::temp_directory_path() / ("kl-start-bench-" + std::to_string(::getpid()))).string();
    double display = 0, engine = 0, scenes = 0, windowWait = 0, firstFrame = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dataDir);
        const Clock::time_point t0 = Clock::now();
        std::string error;
        // As the game starts: the window and its context are made in the background.
        std::unique_ptr<Window> w = Window::OpenInBackground("Kickline bench", 540, 960, error);
        if (!w) {
            state.SkipWithError(("no display: " + error).c_str());
            return;
        }
        const Clock::time_point t1 = Clock::now();
        EngineConfig c;
        c.headless = false;
        c.width = w->drawableWidth();
        c.height = w->drawableHeight();
        c.dataDir = dataDir;
        c.resourceDir = KL_RESOURCE_DIR_FOR_BENCH;
        Engine& e = Engine::Get();
        e.Init(c);
        const Clock::time_point t2 = Clock::now();
        e.LoadSceneNow(SceneManager::BuildList().at(0));
        int frames = 0;
        for (; frames < 600 && !GameObject::Find("Canvas/PanelMain"); ++frames)
            e.Frame();
        const Clock::time_point t3 = Clock::now();
        if (w->Wait() != Window::State::Open) {
            state.SkipWithError(("no GL context: " + w->error()).c_str());
            e.Shutdown();
            return;
        }
        const Clock::time_point t4 = Clock::now();
        e.Frame(); // the panel's first drawn frame
        ++frames;
        const Clock::time_point t5 = Clock::now();
        const bool shown = GameObject::Find("Canvas/PanelMain") && RenderModule::Get()->drawing();
        state.SetIterationTime(Ms(t0, t5) / 1000.0);
        display += Ms(t0, t1);
        engine += Ms(t1, t2);
        scenes += Ms(t2, t3);
        windowWait += Ms(t3, t4);
        firstFrame += Ms(t4, t5);
        state.counters["frames"] = frames;
        e.Shutdown();
        w.reset();
        if (!shown) {
            state.SkipWithError("the main panel did not come up");
            break;
        }
    }
    std::filesystem::remove_all(dataDir);
    const double n = static_cast<double>(state.iterations());
    state.counters["displayMs"] = display / n;
    state.counters["engineInitMs"] = engine / n;
    state.counters["scenesMs"] = scenes / n;
    state.counters["windowWaitMs"] = windowWait / n;
    state.counters["firstFrameMs"] = firstFrame / n;
}
BENCHMARK(BM_WindowStartToMainPanel)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
