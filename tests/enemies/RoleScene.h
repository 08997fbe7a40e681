#pragma once
// A small level for the role tests: a floor the physics and the navigation mesh both see, the
// player (the states' target) and roles spawned from the shipped templates.
#include <string>

#include "enemies/Role.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/navigation/NavMeshSourceBox.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerController.h"

namespace rolescene {

inline GameObject* Floor(float size = 30) {
    GameObject* go = GameObject::Create("Floor");
    go->layer = LayerMask::NameToLayer("LAYER_MAP");
    go->transform()->SetPosition({0, -0.5f, 0});
    go->AddComponent<BoxCollider>()->SetSize({size, 1, size});
    go->AddComponent<NavMeshSourceBox>()->size = {size, 1, size};
    return go;
}

inline GameObject* Wall(const Vector3& pos, const Vector3& size) {
    GameObject* go = GameObject::Create("Wall");
    go->layer = LayerMask::NameToLayer("LAYER_MAP_UNWALKABLE");
    go->transform()->SetPosition(pos);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
}

// The player as the level run publishes it: a kinematic capsule with its controller.
inline PlayerController* Player(const Vector3& pos, int hp = 7) {
    GameObject* go = GameObject::Create("Player");
    go->tag = "Player";
    go->transform()->SetPosition(pos);
    auto* col = go->AddComponent<CapsuleCollider>();
    col->SetRadius(0.3f);
    col->SetHeight(1.8f);
    col->SetCenter({0, 0.9f, 0});
    go->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* player = go->AddComponent<PlayerController>();
    player->PlayerHP = hp;
    player->SetAliveStatus(true);
    GameManager::Instance()->CurPlayer = player;
    return player;
}

// A role from "Prefabs/Roles/<name>" at `pos`, facing `yaw` degrees (0 = +z).
inline Role* Spawn(const std::string& name, const Vector3& pos, float yaw = 0) {
    auto prefab = Resources::Load<Prefab>("Prefabs/Roles/" + name);
    GameObject* go = Object::Instantiate(prefab, pos, Quaternion::Euler({0, yaw, 0}));
    return go ? go->GetComponent<Role>() : nullptr;
}

inline void Seconds(float s) {
    Engine::Get().RunFrames(static_cast<int>(s * 30 + 0.5f));
}

} // namespace rolescene
