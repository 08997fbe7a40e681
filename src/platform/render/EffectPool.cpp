/*
 * Hands out effect instances and takes finished ones back, so one instance can serve many spawns.
 * Spawn looks for a parked entry of the same template before making a new object, then attaches,
 * places and rearms it before switching it on. A one-shot effect keeps its entry both while it
 * plays and while it is parked; only the parked flag tells the two apart.
 */
#include "platform/render/EffectPool.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderModule.h"

EffectPool* EffectPool::Get() {
    RenderModule* r = RenderModule::Get();
    return r ? &r->effects : nullptr;
}

GameObject* EffectPool::Spawn(const std::shared_ptr<Prefab>& fx, const Vector3& position,
                              const Quaternion& rotation, Transform* parent) {
    if (!fx) return nullptr;
    EffectPool* pool = Get();
    GameObject* go = pool ? pool->Reuse(fx) : nullptr;
    // Without a pool the effect is still made, but it gets no entry, so it cannot be parked later.
    if (!go) go = pool ? pool->Make(fx) : Object::Instantiate(fx);
    if (!go) return nullptr;
    go->transform()->SetParent(parent, false);
    go->transform()->SetPositionAndRotation(position, rotation);
    // A reused effect has already played to its end, so it is rearmed before activation.
    if (auto* effect = go->GetComponent<ParticleEffect>()) effect->Rearm();
    go->SetActive(true);
    return go;
}

GameObject* EffectPool::Reuse(const std::shared_ptr<Prefab>& fx) {
    for (Entry& e : mEntries) {
        if (!e.parked || e.fx != fx) continue;
        GameObject* go = e.object.Get();
        if (!go || !e.effect) continue;
        KL_ASSERT(!go->activeSelf() && !go->transform()->parent(),
                  "a parked effect waits switched off at the root");
        e.parked = false;
        return go;
    }
    return nullptr;
}

// A new instance, made switched off so it is placed before it first plays.
GameObject* EffectPool::Make(const std::shared_ptr<Prefab>& fx) {
    // Entries whose object or effect is gone are swept here, where an object is built anyway;
    // Reuse merely skips them.
    std::erase_if(mEntries, [](const Entry& e) { return !e.object || !e.effect; });
    GameObject* go = Object::Instantiate(fx);
    if (!go) return nullptr;
    auto* effect = go->GetComponent<ParticleEffect>();
    if (!effect || !effect->destroyWhenDone) return go; // not a one-shot effect: nothing to reuse
    go->SetActive(false);
    mEntries.push_back({fx, Ref<GameObject>(go), Ref<ParticleEffect>(effect), false});
    return go;
}

bool EffectPool::Park(ParticleEffect* effect) {
    for (Entry& e : mEntries) {
        if (e.effect.Get() != effect) continue;
        e.parked = true;
        effect->gameObject()->SetActive(false);
        // Parked at the scene's root: a burst on a body (an enemy's blood) must not go with it.
        effect->transform()->SetParent(nullptr, false);
        return true;
    }
    return false;
}

void EffectPool::SceneUnloading(const Scene& scene) {
    // Playing and parked instances go alike, and entries already dead go with them.
    std::erase_if(mEntries, [&scene](const Entry& e) {
        GameObject* go = e.object.Get();
        return !go || go->scene() == &scene;
    });
}
