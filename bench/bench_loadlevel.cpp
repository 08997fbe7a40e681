// One LoadLevel: the game scene is destroyed and built again from the templates (map, player,
// panels, callbacks), as every next level, restart and debug jump does.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "flow/GameManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

static void BM_LoadLevel(benchmark::State& state) {
    Debug::SetLevel(LogLevel::Warning);
    std::string data = (std::filesystem::temp_directory_path() / "kl-bench-loadlevel").string();
    std::filesystem::remove_all(data);
    EngineConfig config;
    config.headless = true;
    config.dataDir = data;
    config.resourceDir = KL_RESOURCE_DIR_FOR_BENCH;
    Engine& engine = Engine::Get();
    engine.Init(config);
    engine.LoadSceneNow("Launch");
    engine.RunFrames(3);
    for (auto _ : state) {
        GameManager::Instance()->LoadLevel();
        engine.Frame(); // the switch: old scene destroyed, "Game" built and awoken
        engine.Frame(); // the level run's set-up (its Start): templates instantiated
    }
    if (engine.ActiveScene().name() != "Game") state.SkipWithError("the game scene did not load");
    engine.Shutdown();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
