// kickline: the game in a window, or headless on a simulated clock.
#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "bot/AnalyticsLog.h"
#include "bot/AutoPlayer.h"
#include "bot/InputRecorder.h"
#include "bot/ScratchFolder.h"
#include "bot/WorldHash.h"
#include "flow/GameConfig.h"
#include "flow/PlayerData.h"
#include "platform/audio/MixerOutput.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/MainLoop.h"
#include "platform/core/QuitSignal.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Window.h"

namespace {

// Called before every frame (a replay's frame lengths) and after it (the recorder).
std::function<void()> gBeforeFrame = [] {};
std::function<void()> gAfterFrame = [] {};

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
    while (!engine.quitRequested() && FramesLeft(cl)) {
        gBeforeFrame();
        engine.Frame();
        gAfterFrame();
    }
    return engine.exitCode();
}

// A window run's frame clock: frames paced to Application::targetFrameRate, each told how long
// the last one took.
struct FrameClock {
    double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double SinceLast() const { return static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency; }
};

// In a browser, a display refresh this much earlier than the frame's due time still runs it:
// refreshes come in steps (16.7 ms at 60 Hz), and waiting for the next would halve the rate.
constexpr double kBrowserSlackSeconds = 0.004;

// One step of a window run: false when the run is over. While the window is still opening,
// the wait between frames ends as soon as it is ready. `windowFailed` is set (and the run left)
// when it could not open after all.
bool WindowStep(const CommandLine& cl, Window& window, FrameClock& clock, bool& windowFailed) {
    Engine& engine = Engine::Get();
    if (engine.quitRequested() || !FramesLeft(cl)) return false;
    const double target = Application::targetFrameRate > 0 ? 1.0 / Application::targetFrameRate : 0.0;
    if (!MainLoop::CanWait() && clock.SinceLast() < target - kBrowserSlackSeconds) return true;
    // A run of a set length draws its last frame (its screenshot) whatever the wait.
    if (cl.frames >= 0 && Time::frameCount + 1 >= cl.frames) window.Wait();
    engine.Frame();
    gAfterFrame();
    if (window.state() == Window::State::Failed) {
        windowFailed = true;
        return false;
    }
    double elapsed = clock.SinceLast();
    if (MainLoop::CanWait() && elapsed < target && !QuitSignal::Requested()) {
        if (window.state() == Window::State::Opening) {
            window.Wait(target - elapsed);
        } else {
            SleepSeconds(target - elapsed);
        }
    }
    Uint64 now = SDL_GetPerformanceCounter();
    // On the steady clock every frame keeps its simulated 1/30 s, as headless: the same run
    // gives the same frames, so a screenshot can be taken of a chosen moment (a kick's frame).
    if (!cl.steadyClock)
        engine.SetRealFrameTime(static_cast<float>(static_cast<double>(now - clock.last) / clock.frequency));
    clock.last = now;
    return true;
}

// The exit code of a window run that ended: its screenshot written, if one was asked for.
int EndWindowRun(const CommandLine& cl) {
    Engine& engine = Engine::Get();
    if (!cl.screenshot.empty()) {
        auto* renderer = RenderModule::Get();
        if (!renderer || !renderer->SaveScreenshot(cl.screenshot))
            return engine.exitCode() ? engine.exitCode() : 1;
    }
    return engine.exitCode();
}

// What the session adds around the loop: the bot, the analytics log, recording and replay.
struct Session {
    InputRecorder recorder;
    InputRecorder::Recording replay;
    bool recording = false;
    bool replaying = false;
};

int AllShippedLevels() {
    auto config = GameConfig::Instance();
    if (!config) return 1;
    return std::max<int>(1, static_cast<int>(config->LevelGuides.size() + config->LevelNames.size()));
}

// After Engine::Init, before the first scene: seeds, the level, the bot and the logs.
bool SetUpSession(CommandLine& cl, Session& session, std::string& error) {
    if (!cl.replay.empty()) {
        if (!InputRecorder::Load(cl.replay, session.replay, error)) return false;
        InputRecorder::Restore(session.replay);
        session.replaying = true;
        cl.seed = session.replay.seed;
        cl.level = session.replay.level;
        cl.frames = static_cast<int>(session.replay.endFrame);
        InputRecorder::Schedule(session.replay);
        gBeforeFrame = [&session] {
            Engine::Get().SetHeadlessFrameTime(InputRecorder::FrameTime(session.replay, Time::frameCount));
        };
    }
    const uint32_t seed = cl.seed >= 0 ? static_cast<uint32_t>(cl.seed) : Random::kDefaultSeed;
    Random::InitState(seed);
    // In memory only: the save changes when the game itself saves (a won level).
    if (cl.level >= 1) PlayerData::Instance()->CurrentLevel = cl.level;
    if (!cl.analyticsLog.empty() && !AnalyticsLog::Open(cl.analyticsLog, error)) return false;
    if (!cl.record.empty()) {
        if (!session.recorder.Open(cl.record, seed, error)) return false;
        session.recording = true;
        gAfterFrame = [&session] { session.recorder.CaptureFrame(Time::frameCount - 1); };
    }
    if (cl.autoplay) {
        AutoPlayer* bot = AutoPlayer::Create(cl.autoplayLevels > 0 ? cl.autoplayLevels : AllShippedLevels());
        if (cl.autoplayHuman) bot->PlayAsHuman(seed);
        if (cl.seeds > 0) {
            const int first = std::max(1, cl.level);
            const int levels =
                cl.autoplayLevels > 0 ? cl.autoplayLevels : std::max(1, AllShippedLevels() - first + 1);
            bot->RunTrials(first, levels, cl.seeds);
            bot->DelTrialDone = [](const TrialResult& r) {
                std::printf("level %d: won %d of %d\n", r.level, r.won, r.played);
                std::fflush(stdout);
            };
        }
        if (session.recording)
            bot->DelDirectLoad = [&session] { session.recorder.NoteLoad(Time::frameCount); };
        bot->DelLevelDone = [](const LevelResult& r) {
            std::printf("level %d: %s in %.1f s, %d kick%s", r.level, r.result.c_str(), r.seconds, r.kicks,
                        r.kicks == 1 ? "" : "s");
            if (r.throws > 0) std::printf(", %d throw%s", r.throws, r.throws == 1 ? "" : "s");
            std::printf("\n");
            std::fflush(stdout);
        };
    }
    return true;
}

// The end of a run that records, replays or plays the bot: the world hash, checked on a replay.
int FinishSession(const CommandLine& cl, Session& session, int code) {
    if (!session.recording && !session.replaying && !cl.autoplay) return code;
    const std::string hash = WorldHash::Text(WorldHash::Compute());
    std::printf("world hash %s at frame %lld\n", hash.c_str(), static_cast<long long>(Time::frameCount));
    if (session.recording && !session.recorder.Close(Time::frameCount, hash)) code = code ? code : 1;
    if (session.replaying && !session.replay.hash.empty() && session.replay.hash != hash) {
        std::printf("replay: the recording ended with %s\n", session.replay.hash.c_str());
        return code ? code : 1;
    }
    if (session.replaying) std::printf("replay: same end state as the recording\n");
    return code;
}

void ReportNoWindow(const CommandLine& cl, const std::string& error) {
    std::fprintf(stderr, "kickline: %s; running headless\n", error.c_str());
    if (!cl.screenshot.empty()) std::fprintf(stderr, "kickline: no screenshot without a window\n");
}

// What a start can end in before its frame loop.
enum class Started { Running, SetUpFailed, Stopped };

// The engine (headless without a window), the session and the first scene. `code` is the exit
// code when it does not end Running.
Started StartGame(CommandLine& cl, EngineConfig config, const Window* window, Session& session, int& code) {
    config.headless = window == nullptr;
    if (window) {
        config.width = window->drawableWidth();
        config.height = window->drawableHeight();
    }
    Engine& engine = Engine::Get();
    engine.Init(config);
    std::string error;
    if (!SetUpSession(cl, session, error)) {
        std::fprintf(stderr, "kickline: %s\n", error.c_str());
        code = 2;
        return Started::SetUpFailed;
    }
    const std::string first =
        cl.scene.empty() ? (SceneManager::BuildList().empty() ? "" : SceneManager::BuildList()[0]) : cl.scene;
    code = 1;
    if (first.empty()) {
        Debug::LogError("No scene to start: the build list is empty");
        return Started::Stopped;
    }
    if (!engine.LoadSceneNow(first)) {
        code = engine.exitCode() ? engine.exitCode() : 1;
        return Started::Stopped;
    }
    return Started::Running;
}

// Everything a run keeps from its start to its end. On the heap: in a browser, main returns
// while the run goes on.
struct Run {
    CommandLine cl;
    std::unique_ptr<ScratchFolder> replayData; // a replay's data folder, gone after the run
    EngineConfig config;
    std::unique_ptr<Window> window;
    std::unique_ptr<Session> session = std::make_unique<Session>();
    Started started = Started::Stopped;
    int code = 1;
    FrameClock clock;
    bool windowFailed = false;
};

// After the frames: the fallback to headless when the window failed late, the session's end
// and the engine's shutdown. The process's exit code.
int FinishRun(Run& run) {
    CommandLine& cl = run.cl;
    Engine& engine = Engine::Get();
    if (run.windowFailed) {
        // Too late to know before loading: start again, headless.
        ReportNoWindow(cl, run.window->error());
        AnalyticsLog::Close();
        engine.Shutdown();
        run.window.reset();
        run.session = std::make_unique<Session>();
        run.started = StartGame(cl, run.config, nullptr, *run.session, run.code);
        if (run.started == Started::Running) run.code = RunHeadless(cl);
    }
    if (run.started == Started::SetUpFailed) {
        engine.Shutdown();
        if (MixerOutput::SettleAbandoned()) SDL_Quit();
        return run.code;
    }
    // A screenshot was asked for and none could be written: the run did not do its job.
    if (run.code == 0 && !run.window && !cl.screenshot.empty()) run.code = 1;
    const int code = FinishSession(cl, *run.session, run.code);
    gBeforeFrame = [] {};
    gAfterFrame = [] {};
    AnalyticsLog::Close();
    engine.Shutdown();
    run.window.reset();
    // Not under a sound device still opening; the process end takes it.
    if (MixerOutput::SettleAbandoned()) SDL_Quit();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        std::fprintf(stderr, "kickline: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (parsed->help) {
        std::printf("%s", CommandLine::Usage());
        return 0;
    }
    QuitSignal::Install();
    // Our handlers end the game through a normal shutdown; SDL's would only queue a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Debug::SetLevel(parsed->logLevel);
    if (!parsed->logFile.empty() && !Debug::SetFile(parsed->logFile)) {
        std::fprintf(stderr, "kickline: cannot open log file '%s'\n", parsed->logFile.c_str());
        return 2;
    }
    static std::unique_ptr<Run> run;
    run = std::make_unique<Run>();
    run->cl = *parsed;
    CommandLine& cl = run->cl;
    run->config.dataDir = cl.dataDir;
    run->config.holdWritesUntilStarted = true;
    // A replay runs on the simulated clock, as its recording did, in a throwaway data folder that
    // gets the records its recording started from.
    if (!cl.replay.empty()) {
        cl.headless = true;
        run->replayData = std::make_unique<ScratchFolder>();
        if (run->replayData->path().empty()) {
            std::fprintf(stderr, "kickline: no temporary folder for the replay's data\n");
            return 2;
        }
        run->config.dataDir = run->replayData->path();
    }
    if (!cl.headless) {
        // The game loads while the window and its GL context are made.
        run->window = Window::OpenInBackground("Kickline", run->config.width, run->config.height, error);
        if (!run->window) ReportNoWindow(cl, error);
    }
    run->started = StartGame(cl, run->config, run->window.get(), *run->session, run->code);
    if (run->started == Started::Running && run->window) {
        run->clock = FrameClock{};
        return MainLoop::Run([] { return WindowStep(run->cl, *run->window, run->clock, run->windowFailed); },
                             [] {
                                 if (!run->windowFailed) run->code = EndWindowRun(run->cl);
                                 const int code = FinishRun(*run);
                                 run.reset();
                                 return code;
                             });
    }
    if (run->started == Started::Running) run->code = RunHeadless(cl);
    const int code = FinishRun(*run);
    run.reset();
    return code;
}
