#pragma once
// The pile scene of the pile benchmark (and of the tests that a pile comes to rest): rag-dolls of
// the role rig dropped in a criss-cross pile on a floor beside stacks of crates, built from
// components as the game builds them.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace pile {

// How many rag-dolls and crates, and how they are grouped: with pile = K the rag-dolls lie in
// separate piles of K, with crateGroup = K the crates stand in groups of K, on a grid of 8 m
// cells (0: one pile, one group).
struct Layout {
    int dolls = 20, crates = 40;
    int pile = 0, crateGroup = 0;
};

// One bone of the role rig: its parent, its local position under the parent (the root is at
// the feet), mass (kg), shape and joint limits (degrees).
enum class Shape { Box, Capsule, Sphere };
struct Bone {
    const char* name;
    int parent;
    Vector3 local;
    float mass;
    Shape shape;
    float radius, height;
    Vector3 centre, size;
    Vector3 axis;
    float twist, swing1, swing2;
};

// One bone a line.
// clang-format off
inline const Bone kBones[] = {
    {"pelvis", -1, {0, 0.95f, 0}, 6.0f, Shape::Box, 0, 0, {}, {0.32f, 0.2f, 0.2f}, {}, 0, 0, 0},
    {"spine", 0, {0, 0.1f, 0}, 6.0f, Shape::Capsule, 0.14f, 0.5f, {0, 0.24f, 0}, {}, {0, 1, 0}, 15, 30, 30},
    {"head", 1, {0, 0.5f, 0}, 2.5f, Shape::Sphere, 0.14f, 0, {0, 0.13f, 0}, {}, {0, 1, 0}, 30, 40, 40},
    {"upperarm_l", 1, {-0.21f, 0.44f, 0}, 1.5f, Shape::Capsule, 0.055f, 0.3f, {0, -0.14f, 0}, {}, {0, -1, 0}, 25, 80, 60},
    {"lowerarm_l", 3, {0, -0.29f, 0}, 1.0f, Shape::Capsule, 0.05f, 0.3f, {0, -0.15f, 0}, {}, {0, -1, 0}, 10, 80, 10},
    {"upperarm_r", 1, {0.21f, 0.44f, 0}, 1.5f, Shape::Capsule, 0.055f, 0.3f, {0, -0.14f, 0}, {}, {0, -1, 0}, 25, 80, 60},
    {"lowerarm_r", 5, {0, -0.29f, 0}, 1.0f, Shape::Capsule, 0.05f, 0.3f, {0, -0.15f, 0}, {}, {0, -1, 0}, 10, 80, 10},
    {"upperleg_l", 0, {-0.1f, -0.08f, 0}, 3.5f, Shape::Capsule, 0.075f, 0.45f, {0, -0.22f, 0}, {}, {0, -1, 0}, 10, 70, 30},
    {"lowerleg_l", 7, {0, -0.45f, 0}, 2.0f, Shape::Capsule, 0.065f, 0.42f, {0, -0.2f, 0}, {}, {0, -1, 0}, 5, 75, 5},
    {"upperleg_r", 0, {0.1f, -0.08f, 0}, 3.5f, Shape::Capsule, 0.075f, 0.45f, {0, -0.22f, 0}, {}, {0, -1, 0}, 10, 70, 30},
    {"lowerleg_r", 9, {0, -0.45f, 0}, 2.0f, Shape::Capsule, 0.065f, 0.42f, {0, -0.2f, 0}, {}, {0, -1, 0}, 5, 75, 5},
};
// clang-format on

inline constexpr float kQuarter = 90.0f;
inline constexpr float kRadToDeg = 57.2957795f;

inline Vector3 CellOffset(int cell) {
    return {8.0f * static_cast<float>(cell % 5), 0, 8.0f * static_cast<float>(cell / 5)};
}

// Rag-doll i lies on its back, four side by side per layer 0.7 m apart, each layer 0.5 m above
// the last and every other one turned a quarter (a criss-cross pile), a little more turned with
// each layer. Sets the rig root's (the feet's) pose.
inline void DollPose(int i, int pileSize, Vector3& root, Quaternion& rotation) {
    Vector3 offset;
    if (pileSize > 0) {
        offset = CellOffset(i / pileSize);
        i %= pileSize;
    }
    int layer = i / 4, slot = i % 4;
    float yaw = (layer % 2 ? kQuarter : 0.0f) + 0.05f * kRadToDeg * static_cast<float>(layer);
    rotation = Quaternion::AngleAxis(yaw, Vector3::up()) * Quaternion::AngleAxis(kQuarter, Vector3::right());
    float across = -1.05f + 0.7f * static_cast<float>(slot);
    float height = 0.35f + 0.5f * static_cast<float>(layer);
    Vector3 centre = layer % 2 ? Vector3{0, height, across} : Vector3{across, height, 0};
    root = centre - rotation * Vector3{0, 0.9f, 0} + offset;
}

// Crate k: stacks of five on a 5 x 4 grid beside the pile, each turned a little.
inline void CratePose(int k, int groupSize, Vector3& position, Quaternion& rotation) {
    Vector3 offset;
    int index = k;
    if (groupSize > 0) {
        offset = CellOffset(k / groupSize);
        index %= groupSize;
    }
    int col = index % 5, row = (index / 5) % 4, level = index / 20;
    position = Vector3{-2.0f + static_cast<float>(col), 0.3f + 0.6f * static_cast<float>(level),
                       2.5f + static_cast<float>(row)} +
               offset;
    rotation = Quaternion::AngleAxis(0.6f * kRadToDeg * static_cast<float>(k), Vector3::up());
}

inline void AddShape(GameObject& go, const Bone& b) {
    if (b.shape == Shape::Box) {
        go.AddComponent<BoxCollider>()->SetSize(b.size);
        return;
    }
    if (b.shape == Shape::Sphere) {
        auto* s = go.AddComponent<SphereCollider>();
        s->SetRadius(b.radius);
        s->SetCenter(b.centre);
        return;
    }
    auto* c = go.AddComponent<CapsuleCollider>();
    c->SetRadius(b.radius);
    c->SetHeight(b.height);
    c->SetCenter(b.centre);
}

// A rag-doll as the role templates build one: bones nested as in the rig, each a body with its
// collider, every bone but the pelvis held to its parent by a limb joint.
inline void BuildDoll(const Vector3& root, const Quaternion& rotation, std::vector<Rigidbody*>& bodies) {
    GameObject* doll = GameObject::Create("Doll");
    doll->layer = LayerMask::NameToLayer("LAYER_ROLE");
    doll->transform()->SetPositionAndRotation(root, rotation);
    std::vector<GameObject*> made;
    for (const Bone& b : kBones) {
        Transform* parent =
            b.parent < 0 ? doll->transform() : made[static_cast<size_t>(b.parent)]->transform();
        GameObject* go = GameObject::Create(b.name, parent);
        go->layer = doll->layer;
        go->transform()->SetLocalPosition(b.local);
        AddShape(*go, b);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(b.mass);
        rb->SetDrag(0.05f);
        rb->SetAngularDrag(1.0f);
        bodies.push_back(rb);
        if (b.parent >= 0) {
            auto* j = go->AddComponent<CharacterJoint>();
            j->connectedBody = made[static_cast<size_t>(b.parent)]->GetComponent<Rigidbody>();
            j->axis = b.axis;
            j->swingAxis = Vector3::right();
            j->twistLimit = b.twist;
            j->swing1Limit = b.swing1;
            j->swing2Limit = b.swing2;
        }
        made.push_back(go);
    }
}

// The floor, the rag-dolls and the crates; every body, rag-dolls first.
inline std::vector<Rigidbody*> Build(const Layout& o) {
    GameObject* floor = GameObject::Create("Floor");
    floor->layer = LayerMask::NameToLayer("LAYER_MAP");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({80, 1, 80});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < o.dolls; ++i) {
        Vector3 root;
        Quaternion rotation;
        DollPose(i, o.pile, root, rotation);
        BuildDoll(root, rotation, bodies);
    }
    for (int k = 0; k < o.crates; ++k) {
        Vector3 at;
        Quaternion rotation;
        CratePose(k, o.crateGroup, at, rotation);
        GameObject* go = GameObject::Create("Crate");
        go->layer = LayerMask::NameToLayer("LAYER_KICKABLE");
        go->transform()->SetPositionAndRotation(at, rotation);
        go->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(2);
        bodies.push_back(rb);
    }
    return bodies;
}

} // namespace pile
