#pragma once
// Small builders for the prop tests: floors, walls and props made in code, a stand-in for a
// kicked role's body, the audio manager with named clips, and frame stepping.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "enemies/HittableAttr.h"
#include "flow/ConstInt.h"
#include "objects/KickableUnit.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace proptest {

inline void Frames(int n) {
    Engine::Get().RunFrames(n);
}

inline GameObject* Solid(const std::string& name, const Vector3& pos, const Vector3& size,
                         int layer = ConstInt::LAYER_MAP) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->transform()->SetPosition(pos);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
}

inline GameObject* Floor() {
    return Solid("Floor", {0, -0.5f, 0}, {40, 1, 40});
}

// A prop of kind T: a box on the kickable layer, drawn, with extra components added first
// (a door's obstacle) so T finds them when it wakes.
template <class T, class... Before> T* Prop(const std::string& name, const Vector3& pos, float size = 0.6f) {
    GameObject* go = GameObject::Create(name);
    go->layer = ConstInt::LAYER_KICKABLE;
    go->transform()->SetPosition(pos);
    go->AddComponent<BoxCollider>()->SetSize(Vector3::one() * size);
    go->AddComponent<MeshFilter>()->SetMeshName("Cube");
    go->AddComponent<MeshRenderer>();
    (go->AddComponent<Before>(), ...);
    return go->AddComponent<T>();
}

// Sets a data field the way a template does; a reference resolves to `refTarget`.
inline bool SetField(Reflected& c, const char* type, const char* field, const Json& value,
                     GameObject* refTarget = nullptr) {
    LoadContext ctx;
    ctx.resolveRef = [refTarget](const std::string&) { return refTarget; };
    return TypeRegistry::Get().ReadField(*TypeRegistry::Get().Find(type), c, field, value, ctx);
}

// A kicker at `pos` looking along `forward`.
inline Transform* Kicker(const Vector3& pos, const Vector3& forward) {
    GameObject* go = GameObject::Create("Kicker");
    go->transform()->SetPosition(pos);
    go->transform()->SetRotation(Quaternion::LookRotation(forward));
    return go->transform();
}

// A role stand-in whose kick is only recorded, as a role's is before its body flies.
class FakeRole : public KickableUnit {
protected:
    void AwakeInit() override {
        mMainDragTrans = transform();
        mRealGrabTrans = transform();
    }
};

// A body part of a role stand-in: a box with a hittable attribute whose master is the role.
inline Rigidbody* RolePart(const std::string& name, const Vector3& pos, bool kicked) {
    GameObject* role = GameObject::Create(name);
    auto* master = role->AddComponent<FakeRole>();
    if (kicked) master->Kicked(nullptr);
    GameObject* part = GameObject::Create(name + "Part");
    part->layer = ConstInt::LAYER_ROLE;
    part->transform()->SetPosition(pos);
    part->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
    auto* body = part->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousSpeculative);
    auto* attr = part->AddComponent<HittableAttr>();
    attr->InitAttr(master, nullptr);
    attr->SetActiveCount(1);
    attr->Active();
    return body;
}

// The audio manager with one named clip per kind the props play.
inline AudioManager* Audio() {
    GameObject* go = GameObject::Create("AudioManager");
    go->SetActive(false);
    auto* m = go->AddComponent<AudioManager>();
    for (SoundType t : {SoundType::Bomb_Explode, SoundType::Crumble_Wood, SoundType::Crumble_Pot,
                        SoundType::Crumble_Wall, SoundType::Fall_Water, SoundType::Kick_Door}) {
        SoundPack p;
        p.myType = t;
        auto clip = AudioClip::FromSamples(std::vector<int16_t>(2205), 1, 22050);
        clip->path = EnumName(t);
        p.myClips.push_back(clip);
        m->soundPacks.push_back(p);
    }
    go->SetActive(true);
    return m;
}

inline int TimesPlayed(SoundType t) {
    int n = 0;
    for (const auto& p : AudioDevice::Played())
        n += p.clip == EnumName(t) ? 1 : 0;
    return n;
}

} // namespace proptest
