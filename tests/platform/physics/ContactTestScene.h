#pragma once
// Pieces shared by the tests that hold the engine's closed-form contact tests against Bullet's:
// a mover (a capsule, or a sphere) posed against a shape, its contacts after one step, and
// readable names for the table rows.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsTestScene.h"

inline std::string Text(const Vector3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Keeps the contact points of the last collision it entered.
class ContactLog : public MonoBehaviour {
public:
    void OnCollisionEnter(const Collision& c) override { contacts = c.contacts(); }
    std::vector<ContactPoint> contacts;
};

// A body without gravity: a capsule of radius 0.06 with a core of 0.3 along its local x, or a
// sphere; in a compound, with a small ball beside it as a second collider.
struct Mover {
    GameObject* object = nullptr;
    Rigidbody* body = nullptr;
    ContactLog* log = nullptr;

    Mover(bool sphere, float sphereRadius, bool compound) {
        object = GameObject::Create("Mover");
        if (sphere) {
            object->AddComponent<SphereCollider>()->SetRadius(sphereRadius);
        } else {
            auto* capsule = object->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.06f);
            capsule->SetHeight(0.42f);
            capsule->SetDirection(0);
        }
        if (compound) {
            GameObject* knob = GameObject::Create("Knob");
            knob->transform()->SetParent(object->transform(), false);
            knob->transform()->SetLocalPosition({0, 0.3f, 0});
            knob->AddComponent<SphereCollider>()->SetRadius(0.05f);
        }
        body = MakeBody(object, 1, false);
        log = object->AddComponent<ContactLog>();
    }

    // The contacts after one step from the pose, in a world built anew with the settings,
    // nearest first.
    std::vector<ContactPoint> ContactsAt(const Vector3& position, const Vector3& euler,
                                         const PhysicsSettings& settings) {
        log->contacts.clear();
        object->transform()->SetPosition(position);
        object->transform()->SetEulerAngles(euler);
        body->SetVelocity({});
        body->SetAngularVelocity({});
        Physics::SetSettings(settings);
        Physics::Simulate(0.02f);
        std::vector<ContactPoint> out = log->contacts;
        std::sort(out.begin(), out.end(),
                  [](const ContactPoint& a, const ContactPoint& b) { return a.separation < b.separation; });
        return out;
    }
};

// A table row's name as a test name: letters and digits, the rest underscores.
template <typename Row> std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    std::string name = info.param.name;
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return name;
}
