// kickline: the game in a window, or headless on a simulated clock.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace {

int RunHeadless(const CommandLine& cl) {
    Engine& engine = Engine::Get();
    while (!engine.quitRequested() && (cl.frames < 0 || Time::frameCount < cl.frames)) engine.Frame();
    return engine.exitCode();
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto cl = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!cl) {
        std::fprintf(stderr, "kickline: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (cl->help) {
        std::printf("%s", CommandLine::Usage());
        return 0;
    }
    Debug::SetLevel(cl->logLevel);
    if (!cl->logFile.empty() && !Debug::SetFile(cl->logFile)) {
        std::fprintf(stderr, "kickline: cannot open log file '%s'\n", cl->logFile.c_str());
        return 2;
    }
    EngineConfig config;
    config.headless = true;
    config.dataDir = cl->dataDir;
    Engine& engine = Engine::Get();
    engine.Init(config);
    const std::string first = cl->scene.empty() ? (SceneManager::BuildList().empty() ? "" : SceneManager::BuildList()[0])
                                                : cl->scene;
    int code = 1;
    if (first.empty()) {
        Debug::LogError("No scene to start: the build list is empty");
    } else if (engine.LoadSceneNow(first)) {
        code = RunHeadless(*cl);
    } else {
        code = engine.exitCode() ? engine.exitCode() : 1;
    }
    engine.Shutdown();
    return code;
}
