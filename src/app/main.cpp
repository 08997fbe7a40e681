// kickline: the game in a window, or headless on a simulated clock.
#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/QuitSignal.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Window.h"

namespace {

// A signal cuts the sleep short (nanosleep is never restarted), so a quit is seen at once.
void SleepSeconds(double seconds) {
    struct timespec ts {};
    ts.tv_sec = static_cast<time_t>(seconds);
    ts.tv_nsec = static_cast<long>((seconds - static_cast<double>(ts.tv_sec)) * 1e9);
    ::nanosleep(&ts, nullptr);
}

bool FramesLeft(const CommandLine& cl) {
    if (QuitSignal::Requested()) return false;
    return cl.frames < 0 || Time::frameCount < cl.frames;
}

int RunHeadless(const CommandLine& cl) {
    Engine& engine = Engine::Get();
    while (!engine.quitRequested() && FramesLeft(cl))
        engine.Frame();
    return engine.exitCode();
}

// Frames paced to Application::targetFrameRate; each frame is told how long the last one took.
int RunWindow(const CommandLine& cl) {
    Engine& engine = Engine::Get();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!engine.quitRequested() && FramesLeft(cl)) {
        engine.Frame();
        const double target = Application::targetFrameRate > 0 ? 1.0 / Application::targetFrameRate : 0.0;
        double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
        if (elapsed < target && !QuitSignal::Requested())
            if (elapsed < target && !QuitSignal::Requested()) SleepSeconds(target - elapsed);
        Uint64 now = SDL_GetPerformanceCounter();
        engine.SetRealFrameTime(static_cast<float>(static_cast<double>(now - last) / frequency));
        last = now;
    }
    if (!cl.screenshot.empty()) {
        auto* renderer = RenderModule::Get();
        if (!renderer || !renderer->SaveScreenshot(cl.screenshot))
            return engine.exitCode() ? engine.exitCode() : 1;
    }
    return engine.exitCode();
}

} // namespace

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
    QuitSignal::Install();
    // Our handlers end the game through a normal shutdown; SDL's would only queue a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Debug::SetLevel(cl->logLevel);
    if (!cl->logFile.empty() && !Debug::SetFile(cl->logFile)) {
        std::fprintf(stderr, "kickline: cannot open log file '%s'\n", cl->logFile.c_str());
        return 2;
    }
    EngineConfig config;
    config.dataDir = cl->dataDir;
    std::unique_ptr<Window> window;
    if (!cl->headless) {
        window = Window::Open("Kickline", config.width, config.height, error);
        if (!window) {
            std::fprintf(stderr, "kickline: %s; running headless\n", error.c_str());
            if (!cl->screenshot.empty()) std::fprintf(stderr, "kickline: no screenshot without a window\n");
        }
    }
    config.headless = window == nullptr;
    if (window) {
        config.width = window->drawableWidth();
        config.height = window->drawableHeight();
    }
    Engine& engine = Engine::Get();
    engine.Init(config);
    const std::string first = cl->scene.empty()
                                  ? (SceneManager::BuildList().empty() ? "" : SceneManager::BuildList()[0])
                                  : cl->scene;
    int code = 1;
    if (first.empty()) {
        Debug::LogError("No scene to start: the build list is empty");
    } else if (engine.LoadSceneNow(first)) {
        code = window ? RunWindow(*cl) : RunHeadless(*cl);
    } else {
        code = engine.exitCode() ? engine.exitCode() : 1;
    }
    // A screenshot was asked for and none could be written: the run did not do its job.
    if (code == 0 && !window && !cl->screenshot.empty()) code = 1;
    engine.Shutdown();
    window.reset();
    SDL_Quit();
    return code;
}
