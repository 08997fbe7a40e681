#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Scene;

struct EngineConfig {
    bool headless = true;
    std::string resourceDir; // empty: the build's resources folder
    std::string dataDir;     // empty: the user data folder
    int width = 540;
    int height = 960;
    // Storage writes wait in memory until the launch is through, and a launch that stops on a
    // content error writes nothing (the game's own runs; see StorageModule).
    bool holdWritesUntilStarted = false;
};

// The frame loop and the owner of scenes and scheduled work. One per process, main thread.
// Per frame: input, fixed steps (FixedUpdate, module FixedStep), Update, delayed calls and
// routines, module AfterUpdate, LateUpdate, module Render, then destroys and a pending scene
// switch.
class Engine {
public:
    static Engine& Get();

    // Resets every clock and store and makes the modules; an empty active scene is current.
    bool Init(const EngineConfig& config);
    // Destroys every scene (persistent too) and the modules; safe to call twice.
    void Shutdown();
    bool initialized() const { return mInitialized; }
    const EngineConfig& config() const { return mConfig; }
    bool headless() const { return mConfig.headless; }

    void Frame();
    void RunFrames(int count);
    // Length of the next frame in real seconds: the simulated 1/30 s headless, the measured
    // time in a window (set by the window loop).
    void SetRealFrameTime(float seconds) { mRealFrameTime = seconds; }
    // Length of the headless frames from now on (a replay of a window run gives each frame the
    // length it had); 1/30 s after Init.
    void SetHeadlessFrameTime(float seconds) { mHeadlessFrameTime = seconds; }

    Scene& ActiveScene() { return *mActive; }
    Scene& PersistentScene() { return *mPersistent; }
    // Replaces the active scene at the end of this frame. False when the name is unknown.
    bool RequestSceneLoad(const std::string& name);
    // Replaces the active scene now (start-up and tests). False with an error logged on failure.
    bool LoadSceneNow(const std::string& name);

    void Quit(int exitCode = 0);
    bool quitRequested() const { return mQuit; }
    int exitCode() const { return mExitCode; }
    // A content error at start-up: logged, the run stops with a non-zero exit and no save is
    // written afterwards.
    void ReportFatal(const std::string& message);
    bool hasFatalError() const { return mFatal; }

    template <class M> M* GetModule() const {
        for (const auto& m : mModules) {
            if (auto* t = dynamic_cast<M*>(m.get())) return t;
        }
        return nullptr;
    }
    static void RegisterModule(int order, std::function<std::unique_ptr<EngineModule>()> factory);
    void ForEachModule(const std::function<void(EngineModule&)>& fn);

    // Behaviour life cycle and scheduling (used by GameObject and MonoBehaviour).
    void RegisterBehaviour(MonoBehaviour* b);
    void QueueDestroy(Object* object, float delay);
    void ScheduleInvoke(MonoBehaviour* target, const MonoBehaviour::InvokeKey& key,
                        MonoBehaviour::InvokeCall call, float seconds);
    void CancelInvoke(const MonoBehaviour* target, const MonoBehaviour::InvokeKey* key);
    bool HasInvoke(const MonoBehaviour* target, const MonoBehaviour::InvokeKey& key) const;
    RoutineHandle StartRoutine(MonoBehaviour* owner, Routine routine);
    void StopRoutines(const MonoBehaviour* owner, RoutineHandle handle);
    // Calls fn for every live behaviour with the entry point, in creation order (contacts).
    void ForEachBehaviour(EntryPoint entry, const std::function<void(MonoBehaviour&)>& fn);
    void DestroyNow(Object* object);

private:
    struct PendingInvoke {
        Ref<MonoBehaviour> target;
        MonoBehaviour::InvokeKey key;
        MonoBehaviour::InvokeCall call;
        double due;
        uint64_t seq;
    };
    struct RunningRoutine {
        Ref<MonoBehaviour> owner;
        Routine::Handle handle;
        RoutineHandle id;
        int64_t suspendedFrame;
    };
    struct PendingDestroy {
        Ref<Object> object;
        double due;
    };

    void AdvanceClock();
    void FlushStarts();
    void RunFixedSteps();
    void CallEntry(EntryPoint entry);
    void RunInvokes();
    void RunRoutines();
    bool ResumeRoutine(RunningRoutine& r);
    void RunDestroys();
    void SwitchScene();
    void UnloadActiveScene();
    void CompactBehaviours();

    bool mInitialized = false;
    EngineConfig mConfig;
    std::unique_ptr<Scene> mActive;
    std::unique_ptr<Scene> mPersistent;
    std::vector<std::unique_ptr<EngineModule>> mModules;
    std::vector<Ref<MonoBehaviour>> mBehaviours;
    // The behaviours that override Update, FixedUpdate and LateUpdate, each in registration
    // order: a frame walks only those that have the entry point.
    std::array<std::vector<Ref<MonoBehaviour>>, 3> mEntryLists;
    std::vector<Ref<MonoBehaviour>> mStartQueue;
    uint64_t mCompactedAt = 0; // Object::freedCount() at the last CompactBehaviours
    static constexpr size_t kInvokesAhead = 128;
    std::vector<PendingInvoke> mInvokes;
    std::vector<std::pair<double, uint64_t>> mDueInvokes; // RunInvokes' list, kept between frames
    std::vector<RunningRoutine> mRoutines;
    std::vector<PendingDestroy> mDestroys;
    std::string mPendingScene;
    double mFixedAccumulator = 0;
    float mRealFrameTime = 1.0f / 30.0f;
    float mHeadlessFrameTime = 1.0f / 30.0f;
    uint64_t mInvokeSeq = 0;
    RoutineHandle mNextRoutine = 1;
    bool mQuit = false;
    bool mFatal = false;
    int mExitCode = 0;
};
