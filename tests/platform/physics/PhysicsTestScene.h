/*
 * Scenes are put together by giving an object a collider first and a Rigidbody only if it should
 * move, then advancing the simulation by hand.
 */
#pragma once
// Small builders for physics tests: objects with a body and a collider, made in code.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

inline GameObject* MakeBox(const std::string& name, const Vector3& pos, const Vector3& size, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->transform()->SetPosition(pos);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
}

// Adds no collider, so the caller attaches one itself, as MakeBox does.
inline Rigidbody* MakeBody(GameObject* go, float mass = 1, bool gravity = true) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    rb->SetUseGravity(gravity);
    return rb;
}

inline GameObject* MakeFloor() {
    // Centred at -0.5 and 1 thick, so the top face lies at y = 0.
    return MakeBox("Floor", {0, -0.5f, 0}, {40, 1, 40}, LayerMask::NameToLayer("LAYER_MAP"));
}

// At the default step, 50 steps make one simulated second.
inline void Steps(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i)
        Physics::Simulate(dt);
}
