// Heap allocations per steady frame: the idle main panel and the sandbox with its bodies kept
// awake, headless and in a window (Mesa's software renderer on CI, SDL's offscreen driver when
// no display is set), and the busiest room of the largest shipped level in a fight. Every
// operator new of the program is counted; the figure is the mean over the measured frames,
// after a warm-up that lets lists, caches and pools reach their size.
//
// KL_ALLOC_TRACE=N prints the call stacks of the first N allocations made inside measured
// frames (symbols through backtrace_symbols_fd, which does not allocate), to find each one.
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "LargestLevel.h"
#include "enemies/Role.h"
#include "flow/GameManager.h"
#include "flow/PlayerData.h"
#include "map/MapManager.h"
#include "map/Room.h"
#include "objects/Bomb.h"
#include "objects/NormalKickable.h"
#include "platform/audio/VoiceMixer.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Mathf.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Window.h"
#include "player/PlayerController.h"

namespace {

std::atomic<long long> gAllocations{0};
// Stacks still to print from measured frames; set from KL_ALLOC_TRACE while a frame is measured.
int gTraceLeft = 0;
bool gTracing = false;

void Trace() {
    if (!gTracing || gTraceLeft <= 0) return;
    gTracing = false; // no recursion from the unwinder's own first-use allocations
    --gTraceLeft;
    void* frames[48];
    const int n = backtrace(frames, 48);
    static const char kSep[] = "---- allocation in a measured frame\n";
    ssize_t w = write(2, kSep, sizeof kSep - 1);
    (void)w;
    backtrace_symbols_fd(frames, n, 2);
    gTracing = true;
}

void* Allocate(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    Trace();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    Trace();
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
    const char* trace = std::getenv("KL_ALLOC_TRACE");
    gTraceLeft = trace ? std::atoi(trace) : 0;
    for (auto _ : state) {
        beforeFrame(frame++);
        const long long before = gAllocations.load(std::memory_order_relaxed);
        gTracing = true;
        Engine::Get().Frame();
        gTracing = false;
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

// The fight driven from outside the measured frames: every 45 frames two fresh enemies are
// kicked into flight and the room's props kicked about; meanwhile the player, through the
// pointer, aims at a fresh enemy placed in front of it, and grabs and kicks it (line out, pull,
// kick). Spawning and dropping objects happen in frames counted apart (run here, before the
// measured one): the figure is the fight itself.
class Fight {
public:
    explicit Fight(Room& room) : mRoom(room), mEnemy(Resources::Load<Prefab>("Prefabs/Roles/Enemy")) {}

    void BeforeFrame(int frame) {
        if (frame % 45 == 0) Volley();
        PlayerController* player = GameManager::Instance()->CurPlayer.Get();
        if (!player) return;
        const Vector2 centre{Screen::width * 0.5f, Screen::height * 0.5f};
        switch (mStep) {
        case Step::Idle:
            if (player->IsActing() || player->IsAiming()) return;
            PlaceTarget(*player);
            mStep = Step::Press;
            return;
        case Step::Press:
            AimAtTarget(*player);
            Input::PointerDown(centre);
            mStep = Step::Drag;
            return;
        case Step::Drag:
            Input::PointerMove(centre);
            mStep = Step::Release;
            return;
        case Step::Release:
            Input::PointerUp(centre);
            mStep = Step::Idle;
            return;
        }
    }
    int Grabs() const { return mGrabs; }

private:
    enum class Step { Idle, Press, Drag, Release };

    void Volley() {
        Drop(mFlyers);
        Vector3 centre = mRoom.transform()->position();
        for (int i = 0; i < 2; ++i) {
            Vector3 at = centre + Vector3{i == 0 ? -1.5f : 1.5f, 0, 1.5f};
            Role* role = Spawn(at);
            if (!role) continue;
            mFlyers.push_back(role->gameObject());
            role->Kicked(Kicker(at, static_cast<float>(i * 140 + 20), mFlyers));
        }
        // The room's props are kicked about; a bomb would end the fight.
        int i = 0;
        for (const Ref<NormalKickable>& prop : mRoom.mAllKickable) {
            if (!prop || dynamic_cast<Bomb*>(prop.Get())) continue;
            prop->Kicked(Kicker(prop->transform()->position(), static_cast<float>(i++ * 67), mFlyers));
        }
        Engine::Get().Frame();
    }

    // A fresh enemy a few metres in front of the player, on the player's floor.
    void PlaceTarget(PlayerController& player) {
        Drop(mTargets);
        Transform* body = player.transform();
        Vector3 ahead = body->forward();
        ahead.y = 0;
        ahead = ahead.sqrMagnitude() > 1e-4f ? ahead.normalized() : Vector3{0, 0, 1};
        Role* role = Spawn(body->position() + ahead * 5);
        if (!role) return;
        mTargets.push_back(role->gameObject());
        mTarget = role;
        ++mGrabs;
        Engine::Get().Frame();
    }

    // Turns the view so the cross-hair sits on the target's grab point, as a drag would.
    void AimAtTarget(PlayerController& player) {
        Role* role = mTarget.Get();
        Transform* cam = player.mCamTrans.Get();
        Transform* grab = role ? role->GrabableTrans() : nullptr;
        if (!cam || !grab) return;
        Vector3 to = grab->position() - cam->position();
        float yaw = std::atan2(to.x, to.z) * Mathf::Rad2Deg;
        float pitch = -std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) * Mathf::Rad2Deg;
        player.transform()->SetEulerAngles({0, yaw, 0});
        cam->SetLocalEulerAngles({pitch, 0, 0});
    }

    Role* Spawn(const Vector3& at) {
        GameObject* go = Object::Instantiate(mEnemy, at, Quaternion::identity());
        Role* role = go ? go->GetComponent<Role>() : nullptr;
        if (role) role->WakeUp();
        return role;
    }

    static Transform* Kicker(const Vector3& at, float yaw, std::vector<Ref<GameObject>>& owned) {
        Transform* t = GameObject::Create("Kicker")->transform();
        t->SetPosition(at - Quaternion::Euler({0, yaw, 0}) * Vector3{0, 0, 1});
        t->SetEulerAngles({0, yaw, 0});
        owned.push_back(t->gameObject());
        return t;
    }

    static void Drop(std::vector<Ref<GameObject>>& objects) {
        for (const Ref<GameObject>& go : objects) {
            if (go) Object::Destroy(go.Get());
        }
        objects.clear();
        Engine::Get().Frame();
    }

    Room& mRoom;
    std::shared_ptr<Prefab> mEnemy;
    std::vector<Ref<GameObject>> mFlyers;
    std::vector<Ref<GameObject>> mTargets;
    Ref<Role> mTarget;
    Step mStep = Step::Idle;
    int mGrabs = 0;
};

void BM_BusyRoomFight(benchmark::State& state) {
    Run run(false);
    // The room's own enemies only flinch when struck, so the room stays in the fight.
    Room* room = EnterBusiestRoomOfLargestLevel([](Room& busiest) {
        for (const Ref<Role>& enemy : busiest.mAllEnemies) {
            if (enemy) enemy->RoleHp = 1 << 30;
        }
    });
    if (!room) {
        state.SkipWithError("no level run");
        return;
    }
    PlayerController* player = GameManager::Instance()->CurPlayer.Get();
    int grabbed = 0;
    player->DelGrabbed.Subscribe([&grabbed](KickableUnit*) { ++grabbed; });
    Fight fight(*room);
    MeasureFrames(state, [&](int frame) { fight.BeforeFrame(frame); });
    state.counters["grabs"] = grabbed;
    state.counters["awakeBodies"] = static_cast<double>(Physics::AwakeBodyCount());
    state.SetLabel(room->gameObject()->name + " with " + std::to_string(room->mAllEnemies.size()) +
                   " enemies awake");
}
BENCHMARK(BM_BusyRoomFight)->Iterations(600);

// The speakers' mix as the audio thread runs it in bullet time: every voice busy, resampled at
// a slowed world rate, some looping, one device buffer per iteration.
void BM_VoiceMixInBulletTime(benchmark::State& state) {
    std::vector<int16_t> clip(22050);
    for (size_t i = 0; i < clip.size(); ++i)
        clip[i] = static_cast<int16_t>((i * 37) % 20000) - 10000;
    VoiceMixer mixer(44100);
    for (int slot = 0; slot < VoiceMixer::kVoices; ++slot)
        mixer.Play(slot, {clip.data(), static_cast<int>(clip.size()), 1, 22050}, slot % 2 == 0, false,
                   slot % 3 != 0);
    mixer.SetWorldRate(0.3f);
    std::vector<int16_t> buffer(1024 * 2);
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = gAllocations.load(std::memory_order_relaxed);
        mixer.Mix(buffer.data(), 1024);
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["allocsPerMix"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_VoiceMixInBulletTime)->Iterations(2000);

} // namespace

BENCHMARK_MAIN();
