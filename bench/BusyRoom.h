#pragma once
// The busy-room workload, shared by bench_busy_room (natively) and the browser's frame-cost
// measurement (bench/web): the busiest room of the largest shipped level in play with every
// enemy awake, walking and animating, the player unable to die, and volleys of kicked enemies
// and props every 1.5 s. The frames that add the new flyers and drop the old ones are counted
// apart: the figures are the cost of the fight.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "LargestLevel.h"
#include "enemies/Role.h"
#include "objects/NormalKickable.h"
#include "platform/core/Debug.h"
#include "platform/physics/Physics.h"

namespace busy_room {

constexpr int kCycleFrames = 45; // a fresh volley every 1.5 s
constexpr int kSettleFrames = 3; // frames after a volley counted apart
constexpr int kCycles = 6;

// The largest level's run started, its busiest room in play with every enemy awake; null when
// the level run did not start.
inline Room* StartBusiestRoom(const std::string& resourceDir) {
    Debug::SetLevel(LogLevel::Warning);
    EngineConfig config;
    config.headless = true;
    config.dataDir = (std::filesystem::temp_directory_path() / "kl-bench-busy-room").string();
    std::filesystem::remove_all(config.dataDir);
    config.resourceDir = resourceDir;
    Engine::Get().Init(config);
    return EnterBusiestRoomOfLargestLevel();
}

inline Transform* Kicker(const Vector3& at, float yaw) {
    Transform* t = GameObject::Create("Kicker")->transform();
    t->SetPosition(at - Quaternion::Euler({0, yaw, 0}) * Vector3{0, 0, 1});
    t->SetEulerAngles({0, yaw, 0});
    return t;
}

// Kicked enemies and props of one volley, dropped before the next.
class Volley {
public:
    Volley(Room& room, int flyers, int props) : mRoom(room), mFlyers(flyers), mProps(props) {}
    ~Volley() { Clear(); }

    void Launch() {
        Clear();
        Vector3 centre = mRoom.transform()->position();
        auto enemy = Resources::Load<Prefab>("Prefabs/Roles/Enemy");
        for (int i = 0; i < mFlyers; ++i) {
            Vector3 at = centre + Offset(i, mFlyers, 3);
            auto* role = Object::Instantiate(enemy, at, Quaternion::identity())->GetComponent<Role>();
            if (!role) continue;
            role->WakeUp();
            role->Kicked(Kick(at, i));
            mSpawned.push_back(role->gameObject());
        }
        // The room's own props are kicked about; a stress volley adds crates and barrels.
        int i = 0;
        for (const Ref<NormalKickable>& prop : mRoom.mAllKickable) {
            if (prop) prop->Kicked(Kick(prop->transform()->position(), i++));
        }
        const char* kinds[] = {"Prefabs/Props/Crate", "Prefabs/Props/Barrel", "Prefabs/Props/CrateSmall"};
        for (int k = 0; k < mProps; ++k) {
            Vector3 at = centre + Offset(k, mProps, 5) + Vector3{0, 0.5f, 0};
            GameObject* go =
                Object::Instantiate(Resources::Load<Prefab>(kinds[k % 3]), at, Quaternion::identity());
            if (!go) continue;
            mSpawned.push_back(go);
            if (auto* prop = go->GetComponent<NormalKickable>()) prop->Kicked(Kick(at, k));
        }
    }

private:
    static Vector3 Offset(int i, int count, float radius) {
        float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(std::max(count, 1));
        float r = radius * (0.4f + 0.6f * static_cast<float>(i % 3) / 2);
        return {r * std::sin(a), 0, r * std::cos(a)};
    }
    Transform* Kick(const Vector3& at, int i) {
        Transform* t = Kicker(at, static_cast<float>((i * 67) % 360));
        mSpawned.push_back(t->gameObject());
        return t;
    }
    void Clear() {
        for (const Ref<GameObject>& go : mSpawned) {
            if (go) Object::Destroy(go.Get());
        }
        mSpawned.clear();
    }

    Room& mRoom;
    int mFlyers, mProps;
    std::vector<Ref<GameObject>> mSpawned;
};

struct Figures {
    double meanMs = 0, worstMs = 0, awakeMean = 0;
    int bodies = 0;
    std::string label;
};

// Runs the fight in `room` (from StartBusiestRoom); `counting` brackets each counted frame
// (true before it, false after), for a profiler. Shuts the engine down at the end.
inline Figures Fight(Room& room, int flyers, int props, const std::function<void(bool)>& counting = {}) {
    double totalMs = 0;
    Figures f;
    int frames = 0;
    {
        Volley volley(room, flyers, props);
        for (int frame = 0; frame < kCycles * kCycleFrames; ++frame) {
            if (frame % kCycleFrames == 0) volley.Launch();
            bool counted = frame % kCycleFrames >= kSettleFrames;
            if (counted && counting) counting(true);
            auto t0 = std::chrono::steady_clock::now();
            Engine::Get().Frame();
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            if (!counted) continue;
            if (counting) counting(false);
            totalMs += ms;
            f.worstMs = std::max(f.worstMs, ms);
            f.awakeMean += Physics::AwakeBodyCount();
            ++frames;
        }
    }
    f.meanMs = totalMs / frames;
    f.awakeMean /= frames;
    f.bodies = Physics::BodyCount();
    f.label = room.gameObject()->name + " with " + std::to_string(room.mAllEnemies.size()) + " enemies, " +
              std::to_string(room.mAllKickable.size()) + " props";
    Engine::Get().Shutdown();
    return f;
}

} // namespace busy_room
