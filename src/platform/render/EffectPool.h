#pragma once
#include <memory>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class GameObject;
class ParticleEffect;
class Prefab;
class Scene;
class Transform;

// One-shot effects (kick bursts, blood, blasts, splashes) made again and again in a fight. A
// pooled effect that has finished is switched off and parked instead of destroyed, and the next
// spawn of the same template takes it back, so a steady fight builds no objects.
class EffectPool {
public:
    // The running engine's pool (the render module's); none before Init and after Shutdown.
    static EffectPool* Get();
    // An instance of `fx` at the pose, under `parent` when given, its burst leaving on its next
    // update. A parked instance of the same template when there is one; null when fx is null.
    static GameObject* Spawn(const std::shared_ptr<Prefab>& fx, const Vector3& position,
                             const Quaternion& rotation, Transform* parent = nullptr);

    // A finished effect asks to be parked; false when it did not come from the pool.
    bool Park(ParticleEffect* effect);
    // Forgets the instances in `scene` (they go with it).
    void SceneUnloading(const Scene& scene);
    void Clear() { mEntries.clear(); }
    size_t size() const { return mEntries.size(); }

private:
    struct Entry {
        std::shared_ptr<Prefab> fx; // kept so no other template takes its address
        Ref<GameObject> object;
        Ref<ParticleEffect> effect;
        bool parked = false;
    };
    GameObject* Reuse(const std::shared_ptr<Prefab>& fx);
    GameObject* Make(const std::shared_ptr<Prefab>& fx);
    std::vector<Entry> mEntries;
};
