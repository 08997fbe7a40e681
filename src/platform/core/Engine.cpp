/*
 * Runs the game loop: one Engine owns the active and persistent scenes, the modules, and the lists
 * of behaviours, delayed calls, routines and pending destroys, and Frame works through them in a
 * fixed order. Init must come before Frame. Game callbacks may add to these lists while they are
 * being walked, so the loops go by index and re-read entries instead of keeping iterators. Entries
 * hold Refs, which read as null once their object is freed, and are swept out later. Destroys and
 * scene changes are queued by callbacks and carried out near the end of the frame.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Assert.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

namespace {

struct ModuleFactory {
    int order;
    std::function<std::unique_ptr<EngineModule>()> make;
};

// A function-local static, so a registration made during static initialization finds the list
// built. It outlives Shutdown, and each Init makes fresh modules from it.
std::vector<ModuleFactory>& Factories() {
    static std::vector<ModuleFactory> f;
    return f;
}

// Bounds the catch-up work of one frame: with a step of 0.02 s, 50 steps cover one second of game
// time.
constexpr int kMaxFixedStepsPerFrame = 50;

} // namespace

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

void Engine::RegisterModule(int order, std::function<std::unique_ptr<EngineModule>()> factory) {
    auto& f = Factories();
    f.push_back({order, std::move(factory)});
    // Stable, so modules with equal order keep the order in which they were registered.
    std::stable_sort(f.begin(), f.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
}

bool Engine::Init(const EngineConfig& config) {
    // Makes a repeated Init start from a clean state; it does nothing when the engine is not
    // initialized.
    Shutdown();
    mConfig = config;
    Time::Reset();
    Input::Reset();
    Random::InitState(Random::kDefaultSeed);
    Screen::width = config.width;
    Screen::height = config.height;
    Resources::SetRoot(config.resourceDir);
    Application::Init(config.dataDir);
    mActive = std::make_unique<Scene>("", -1);
    mPersistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    // Delayed calls come and go all through a fight: room for a busy scene's share of them up
    // front, so the first burst does not grow the lists mid-frame.
    mInvokes.reserve(kInvokesAhead);
    mDueInvokes.reserve(kInvokesAhead);
    mQuit = mFatal = false;
    mExitCode = 0;
    mPendingScene.clear();
    mFixedAccumulator = 0;
    mRealFrameTime = 1.0f / 30.0f;
    mHeadlessFrameTime = 1.0f / 30.0f;
    mInitialized = true;
    for (const auto& f : Factories())
        mModules.push_back(f.make());
    // Runs only after every module has been made, so a module that walks the others from its own
    // Init sees the full list.
    for (auto& m : mModules)
        m->Init();
    return true;
}

void Engine::Shutdown() {
    if (!mInitialized) return;
    // Objects go while the modules are still up, because OnDisable and OnDestroy may call into
    // them.
    UnloadActiveScene();
    if (mPersistent) {
        for (GameObject* root : mPersistent->GetRootGameObjects())
            DestroyNow(root);
    }
    RunDestroys();
    // Reverse of the Init order, so a module can still rely on those set up before it.
    for (auto it = mModules.rbegin(); it != mModules.rend(); ++it)
        (*it)->Shutdown();
    mModules.clear();
    for (auto& r : mRoutines) {
        if (r.handle) r.handle.destroy(); // a stopped routine's frame is already gone
    }
    mRoutines.clear();
    mInvokes.clear();
    mDestroys.clear();
    mBehaviours.clear();
    for (auto& list : mEntryLists)
        list.clear();
    mStartQueue.clear();
    mActive.reset();
    mPersistent.reset();
    Application::Shutdown();
    Resources::UnloadAll();
    mInitialized = false;
}

void Engine::ForEachModule(const std::function<void(EngineModule&)>& fn) {
    for (auto& m : mModules)
        fn(*m);
}

void Engine::Frame() {
    KL_ASSERT(mInitialized, "Engine::Frame before Engine::Init");
    for (auto& m : mModules)
        m->BeginFrame();
    Input::BeginFrame();
    AdvanceClock();
    FlushStarts();
    RunFixedSteps();
    // Second flush for behaviours created during the fixed steps, so that they get Start before
    // this frame's Update instead of missing it.
    FlushStarts();
    CallEntry(kEntryUpdate);
    RunInvokes();
    RunRoutines();
    for (auto& m : mModules)
        m->AfterUpdate(Time::deltaTime, Time::unscaledDeltaTime);
    CallEntry(kEntryLateUpdate);
    for (auto& m : mModules)
        m->Render();
    // Destroys run before the scene switch and compaction runs after both, so Refs emptied by
    // either leave the behaviour lists within the same frame.
    RunDestroys();
    SwitchScene();
    CompactBehaviours();
    Time::frameCount++;
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !mQuit; ++i)
        Frame();
}

void Engine::AdvanceClock() {
    float real = mConfig.headless ? mHeadlessFrameTime : mRealFrameTime;
    Time::unscaledDeltaTime = real;
    Time::unscaledTime += real;
    // The cap applies before the scale: a real frame of 0.5 s with a maximum of 0.1 and a time
    // scale of 2 gives 0.2. Unscaled time is not capped.
    Time::deltaTime = std::min(real, Time::maximumDeltaTime) * Time::timeScale;
    Time::time += Time::deltaTime;
}

void Engine::FlushStarts() {
    if (mStartQueue.empty()) return;
    // Inactive ones wait in place (kept at the front); a Start may queue more behind.
    size_t waiting = 0;
    // The size is read again on each pass to reach behaviours queued by a Start. With A inactive,
    // B active and C inactive, A stays in slot 0, B starts, C moves to slot 1, and the resize
    // leaves two entries.
    for (size_t i = 0; i < mStartQueue.size(); ++i) {
        MonoBehaviour* b = mStartQueue[i].Get();
        if (!b || b->mStarted) continue;
        if (!b->isActiveAndEnabled()) {
            mStartQueue[waiting++] = mStartQueue[i];
            continue;
        }
        b->mStarted = true;
        b->Start();
    }
    mStartQueue.resize(waiting);
}

void Engine::RunFixedSteps() {
    float dt = Time::fixedDeltaTime;
    // A step of zero or less turns fixed updates off, and no time builds up meanwhile.
    if (dt <= 0) return;
    // Time left over carries to the next frame. With a step of 0.02 and frames of 0.033, the first
    // frame runs one step and keeps 0.013; the second reaches 0.046, runs two and keeps 0.006.
    mFixedAccumulator += Time::deltaTime;
    float frameDelta = Time::deltaTime;
    int steps = 0;
    // A small tolerance keeps float drift from skipping a step the clock has reached.
    while (mFixedAccumulator + 1e-7 >= dt && steps < kMaxFixedStepsPerFrame) {
        Input::BeginFixedStep();
        Time::inFixedTimeStep = true;
        // Code called within a step reads the step length as deltaTime; the frame's own value is
        // put back after the loop.
        Time::deltaTime = dt;
        Time::fixedTime += dt;
        CallEntry(kEntryFixedUpdate);
        for (auto& m : mModules)
            m->FixedStep(dt);
        Time::inFixedTimeStep = false;
        mFixedAccumulator -= dt;
        ++steps;
        // Read again because a callback may have changed it; the step just finished was already
        // charged at the old length.
        dt = Time::fixedDeltaTime;
        if (dt <= 0) break;
    }
    // Drops the backlog once the cap is hit, otherwise a slow frame would burden the following
    // ones with its unpaid steps.
    if (steps == kMaxFixedStepsPerFrame) mFixedAccumulator = 0;
    Time::deltaTime = frameDelta;
}

namespace {

// The per-frame entry points that have lists of their own; -1 for the others.
int EntryListIndex(EntryPoint entry) {
    switch (entry) {
    case kEntryUpdate:
        return 0;
    case kEntryFixedUpdate:
        return 1;
    case kEntryLateUpdate:
        return 2;
    default:
        return -1;
    }
}

} // namespace

void Engine::CallEntry(EntryPoint entry) {
    const int list = EntryListIndex(entry);
    if (list < 0) return;
    const std::vector<Ref<MonoBehaviour>>& behaviours = mEntryLists[static_cast<size_t>(list)];
    // Fixed before the loop, so behaviours registered by a callback wait for a later pass. They
    // have not had Start yet in any case.
    size_t n = behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        MonoBehaviour* b = behaviours[i].Get();
        if (!b || !b->mStarted || !b->isActiveAndEnabled()) continue;
        switch (entry) {
        case kEntryUpdate:
            b->Update();
            break;
        case kEntryFixedUpdate:
            b->FixedUpdate();
            break;
        case kEntryLateUpdate:
            b->LateUpdate();
            break;
        default:
            break;
        }
    }
}

// Unlike CallEntry, this also passes behaviours that are inactive or not yet started; the callback
// must check if it matters.
void Engine::ForEachBehaviour(EntryPoint entry, const std::function<void(MonoBehaviour&)>& fn) {
    size_t n = mBehaviours.size();
    for (size_t i = 0; i < n; ++i) {
        MonoBehaviour* b = mBehaviours[i].Get();
        if (b && (b->mEntryMask & entry)) fn(*b);
    }
}

void Engine::RegisterBehaviour(MonoBehaviour* b) {
    mBehaviours.emplace_back(b);
    // The mask is read here once to choose the per-frame lists, so it must be final before
    // registration. The full list and the start queue take the behaviour whatever its mask.
    for (EntryPoint entry : {kEntryUpdate, kEntryFixedUpdate, kEntryLateUpdate}) {
        if (b->mEntryMask & entry) mEntryLists[static_cast<size_t>(EntryListIndex(entry))].emplace_back(b);
    }
    mStartQueue.emplace_back(b);
}

// Only after something was freed: the lists are long and a steady frame frees nothing.
void Engine::CompactBehaviours() {
    if (Object::freedCount() == mCompactedAt) return;
    mCompactedAt = Object::freedCount();
    auto gone = [](const Ref<MonoBehaviour>& r) { return !r; };
    std::erase_if(mBehaviours, gone);
    for (auto& list : mEntryLists)
        std::erase_if(list, gone);
}

// Delayed calls ------------------------------------------------------------------------------

void Engine::ScheduleInvoke(MonoBehaviour* target, const MonoBehaviour::InvokeKey& key,
                            MonoBehaviour::InvokeCall call, float seconds) {
    // Due in game time, so the time scale stretches the delay and a scale of 0 holds it. The
    // sequence number identifies the call and settles ties.
    mInvokes.push_back({Ref<MonoBehaviour>(target), key, call, Time::time + seconds, mInvokeSeq++});
}

// A null key cancels every delayed call of the target.
void Engine::CancelInvoke(const MonoBehaviour* target, const MonoBehaviour::InvokeKey* key) {
    std::erase_if(mInvokes, [&](const PendingInvoke& p) {
        return p.target.Get() == target && (!key || p.key == *key);
    });
}

bool Engine::HasInvoke(const MonoBehaviour* target, const MonoBehaviour::InvokeKey& key) const {
    return std::any_of(mInvokes.begin(), mInvokes.end(),
                       [&](const PendingInvoke& p) { return p.target.Get() == target && p.key == key; });
}

void Engine::RunInvokes() {
    std::erase_if(mInvokes, [](const PendingInvoke& p) { return !p.target; });
    std::vector<std::pair<double, uint64_t>>& due = mDueInvokes;
    due.clear();
    for (const auto& p : mInvokes) {
        if (p.due <= Time::time) due.emplace_back(p.due, p.seq);
    }
    // Sorts by due time, then by scheduling order: (2.0, 7), (2.0, 5), (1.5, 9) run as 9, 5, 7.
    // Calls scheduled during the batch wait for the next one, even with no delay.
    std::sort(due.begin(), due.end());
    // Each call is looked up again, so one cancelled by an earlier call of this batch is skipped.
    for (const auto& entry : due) {
        const uint64_t seq = entry.second;
        auto it =
            std::find_if(mInvokes.begin(), mInvokes.end(), [seq](const auto& p) { return p.seq == seq; });
        if (it == mInvokes.end()) continue;
        // Taken out of the list before it runs, because the call may schedule or cancel others and
        // so move the entries. It can also schedule itself again under the same key.
        PendingInvoke call = std::move(*it);
        mInvokes.erase(it);
        if (MonoBehaviour* target = call.target.Get()) call.call(*target, call.key);
    }
}

// Routines -----------------------------------------------------------------------------------

RoutineHandle Engine::StartRoutine(MonoBehaviour* owner, Routine routine) {
    RunningRoutine r{Ref<MonoBehaviour>(owner), routine.Release(), mNextRoutine++, Time::frameCount};
    // Runs the routine up to its first wait inside this call. One that finishes at once never
    // enters the list, though its id is still returned.
    if (!ResumeRoutine(r)) return r.id;
    mRoutines.push_back(r);
    return r.id;
}

// Resumes once; false (and the frame destroyed) when the routine has finished.
bool Engine::ResumeRoutine(RunningRoutine& r) {
    r.handle.resume();
    if (r.handle.done()) {
        r.handle.destroy();
        r.handle = {};
        return false;
    }
    r.suspendedFrame = Time::frameCount;
    return true;
}

// A handle of 0 stops all routines of the owner. Entries are emptied, not erased, because
// RunRoutines may be walking the list by index; it sweeps them at its end.
void Engine::StopRoutines(const MonoBehaviour* owner, RoutineHandle handle) {
    for (auto& r : mRoutines) {
        if (r.handle && r.owner.Get() == owner && (handle == 0 || r.id == handle)) {
            r.handle.destroy();
            r.handle = {};
        }
    }
}

void Engine::RunRoutines() {
    size_t n = mRoutines.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy, since resuming may start other routines and reallocate the list; the outcome is
        // written back by index.
        RunningRoutine r = mRoutines[i];
        if (!r.handle) continue;
        MonoBehaviour* owner = r.owner.Get();
        // An inactive owner ends its routines for good; activating it again does not bring them
        // back.
        if (!owner || !owner->gameObject()->activeInHierarchy()) {
            r.handle.destroy();
            mRoutines[i].handle = {};
            continue;
        }
        // A routine that suspended in this frame waits at least until the next, so one started
        // during Update is not resumed twice in a frame.
        if (r.suspendedFrame >= Time::frameCount) continue;
        const RoutineWait& w = r.handle.promise().wait;
        // NextFrame needs no test of its own, as the check above already let a frame pass. At a
        // time scale of 0 GameSeconds waits stand still while RealSeconds waits go on. Until
        // without a condition is ready at once.
        bool ready = w.kind == RoutineWait::Kind::NextFrame ||
                     (w.kind == RoutineWait::Kind::GameSeconds && Time::time >= w.until) ||
                     (w.kind == RoutineWait::Kind::RealSeconds && Time::unscaledTime >= w.until) ||
                     (w.kind == RoutineWait::Kind::Until && (!w.condition || w.condition()));
        if (!ready) continue;
        bool alive = ResumeRoutine(r);
        // The routine may have been stopped (or others started) while it ran.
        if (!mRoutines[i].handle) continue;
        mRoutines[i].handle = alive ? r.handle : Routine::Handle{};
        mRoutines[i].suspendedFrame = r.suspendedFrame;
    }
    std::erase_if(mRoutines, [](const RunningRoutine& r) { return !r.handle; });
}

// Destroys and scenes ------------------------------------------------------------------------

void Object::Destroy(Object* object, float delay) {
    if (object) Engine::Get().QueueDestroy(object, delay);
}

void Object::DontDestroyOnLoad(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    }
    if (!go) return;
    // The whole tree moves, because the scene owns only roots and a child is owned through its
    // parent.
    go = go->transform()->root()->gameObject();
    Scene& persistent = Engine::Get().PersistentScene();
    if (go->scene() == &persistent) return;
    std::unique_ptr<GameObject> owned = go->DetachFromOwner();
    if (owned) persistent.AddRoot(std::move(owned));
}

void Engine::QueueDestroy(Object* object, float delay) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // Only an immediate destroy marks the object as pending; it still exists until
        // RunDestroys. A negative delay counts as zero.
        if (delay <= 0) go->destroyPending = true;
    }
    mDestroys.push_back({Ref<Object>(object), Time::time + std::max(0.0f, delay)});
}

namespace {

void CallOnDestroy(GameObject* go) {
    for (size_t i = 0; i < go->Components().size(); ++i) {
        auto* b = go->Components()[i]->AsBehaviour();
        if (b && b->HandleSlot()) b->OnDestroy();
    }
    for (size_t i = 0; i < go->Children().size(); ++i)
        CallOnDestroy(go->Children()[i].get());
}

} // namespace

void Engine::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        Ref<GameObject> ref(go);
        if (go->scene() && go->activeInHierarchy()) go->Deactivate();
        // Callbacks may free the object themselves, so the Ref is tested after each round of them
        // before the pointer is used again.
        if (!ref) return;
        CallOnDestroy(go);
        if (!ref) return;
        // Takes over ownership; the object and its children are freed when this pointer goes out
        // of scope.
        std::unique_ptr<GameObject> owned = go->DetachFromOwner();
        return;
    }
    auto* c = dynamic_cast<Component*>(object);
    // A Transform cannot be destroyed on its own, only with its object.
    if (!c || dynamic_cast<Transform*>(c)) return;
    if (auto* b = c->AsBehaviour()) {
        Ref<MonoBehaviour> ref(b);
        if (b->mEnabledCalled) {
            b->mEnabledCalled = false;
            b->OnDisable();
        }
        if (ref && b->mAwoken) b->OnDestroy();
        if (!ref) return;
    }
    c->gameObject()->RemoveComponent(c);
}

void Engine::RunDestroys() {
    // Callbacks of a destroyed object may destroy more; those go in the same pass.
    for (size_t i = 0; i < mDestroys.size(); ++i) {
        if (mDestroys[i].due > Time::time) continue;
        Object* o = mDestroys[i].object.Get();
        // Emptied first, which marks the entry as done for the sweep below. If an object was
        // queued twice, the second Ref reads null after the first destroy and is skipped.
        mDestroys[i].object = nullptr;
        if (o) DestroyNow(o);
    }
    std::erase_if(mDestroys, [](const PendingDestroy& d) { return !d.object; });
}

bool Engine::RequestSceneLoad(const std::string& name) {
    if (SceneManager::BuildIndexOf(name) < 0 && !SceneManager::Exists(name)) {
        Debug::LogError("Scene '{}' is not in the build", name);
        return false;
    }
    // Only notes the name; the switch happens at the end of the frame. A later valid request
    // replaces an earlier one, and a rejected name leaves it in place.
    mPendingScene = name;
    return true;
}

void Engine::SwitchScene() {
    if (mPendingScene.empty()) return;
    std::string name = std::move(mPendingScene);
    // Cleared before loading, so a scene requested while this one loads is kept for the end of the
    // next frame.
    mPendingScene.clear();
    LoadSceneNow(name);
}

void Engine::UnloadActiveScene() {
    if (!mActive) return;
    for (auto& m : mModules)
        m->SceneUnloading(*mActive);
    for (GameObject* root : mActive->GetRootGameObjects())
        DestroyNow(root);
    // Carries out destroys queued by the callbacks above. Delayed ones for persistent objects stay
    // queued, as their Refs are still live.
    RunDestroys();
    // Delayed destroys of the old scene's objects are gone with them.
    std::erase_if(mDestroys, [](const PendingDestroy& d) { return !d.object; });
}

bool Engine::LoadSceneNow(const std::string& name) {
    UnloadActiveScene();
    mActive = std::make_unique<Scene>(name, SceneManager::BuildIndexOf(name));
    std::string error;
    if (!SceneManager::BuildInto(name, *mActive, error)) {
        // The run ends with exit code 1, and neither the modules nor the sceneLoaded listeners
        // hear of the scene.
        ReportFatal(error);
        return false;
    }
    Debug::LogDebug("Scene '{}' loaded", name);
    for (auto& m : mModules)
        m->SceneLoaded(*mActive);
    SceneManager::sceneLoaded.Invoke(*mActive);
    return true;
}

void Engine::Quit(int exitCode) {
    // Only sets a flag: the current frame finishes and RunFrames starts no other. A non-zero code
    // sticks, so Quit(1) followed by Quit(0) still exits with 1.
    mQuit = true;
    if (exitCode != 0) mExitCode = exitCode;
}

void Engine::ReportFatal(const std::string& message) {
    Debug::LogError("{}", message);
    mFatal = true;
    Quit(1);
}
