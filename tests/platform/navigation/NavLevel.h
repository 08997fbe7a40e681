#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSourceBox.h"

// Small levels for the navigation tests, built from source boxes.
namespace navtest {

inline GameObject* Box(const char* name, const Vector3& position, const Vector3& size,
                       const char* layer = "LAYER_MAP") {
    GameObject* go = GameObject::Create(name);
    go->layer = LayerMask::NameToLayer(layer);
    go->transform()->SetPosition(position);
    go->AddComponent<NavMeshSourceBox>()->size = size;
    return go;
}

// Two 10 x 10 m rooms side by side (x < 0 and x > 0), floor top at y = 0, split by a wall at
// x = 0 with a door gap at z in [-1, 1]; with `farGap`, a second way through near z = 4.
inline void TwoRooms(bool farGap) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 10});
    Box("WallSouth", {0, 1.5f, -3}, {0.4f, 3, 4});
    if (farGap) {
        Box("WallNorth", {0, 1.5f, 2.25f}, {0.4f, 3, 2.5f});
    } else {
        Box("WallNorth", {0, 1.5f, 3}, {0.4f, 3, 4});
    }
}

// A closed door in the near gap.
inline NavMeshObstacle* Door() {
    GameObject* go = GameObject::Create("Door");
    go->transform()->SetPosition({0, 1, 0});
    auto* o = go->AddComponent<NavMeshObstacle>();
    o->size = {0.3f, 2, 2.2f};
    o->carving = true;
    return o;
}

} // namespace navtest
