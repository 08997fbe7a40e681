/*
 * Gives each piece a collider and a Rigidbody and puts the body in the chosen simulation mode.
 * Start does this only in AtStart mode; otherwise a caller must run Initialize. The pieces are
 * gathered afresh on every call, so rigidBodies follows later changes among the children.
 */
#include "platform/demolition/DemolitionRigid.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

KL_REGISTER(DemolitionRigid, MonoBehaviour) {
    t.Field("initialization", &DemolitionRigid::initialization);
    t.Field("simulation", &DemolitionRigid::simulation);
    t.Field("demolitionType", &DemolitionRigid::demolitionType);
    t.Field("objectType", &DemolitionRigid::objectType);
    t.Field("density", &DemolitionRigid::density).Min(1e-3);
}

void DemolitionRigid::Start() {
    if (initialization == DemolitionInitialization::AtStart) Initialize();
}

std::vector<GameObject*> DemolitionRigid::Pieces() const {
    if (objectType == DemolitionObjectType::Mesh) return {gameObject()};
    std::vector<GameObject*> out;
    for (const auto& child : gameObject()->Children()) {
        if (child->activeSelf() && !child->destroyPending) out.push_back(child.get());
    }
    return out;
}

void DemolitionRigid::Initialize() {
    for (GameObject* piece : Pieces()) {
        // The collider has to exist before the mass is worked out, because the mass is summed from
        // collider volumes.
        if (piece->GetComponents<Collider>().empty()) piece->AddComponent<BoxCollider>();
        auto* rb = piece->GetComponent<Rigidbody>();
        // A body that is already there keeps its mass. A new one on a 1 x 1 x 0.1 m box at density
        // 300 gets 30; a piece with only triggers has no volume and gets 0.05.
        if (!rb) {
            rb = piece->AddComponent<Rigidbody>();
            float volume = 0;
            for (Collider* c : piece->GetComponents<Collider>())
                volume += c->isTrigger() ? 0 : c->Volume();
            rb->SetMass(std::max(0.05f, density * volume));
        }
        rb->SetIsKinematic(simulation == DemolitionSimulation::Kinematic);
        if (simulation == DemolitionSimulation::Sleeping)
            rb->Sleep();
        else
            rb->WakeUp();
    }
    mInitialized = true;
}

std::vector<Rigidbody*> DemolitionRigid::rigidBodies() const {
    std::vector<Rigidbody*> out;
    if (!mInitialized) return out;
    for (GameObject* piece : Pieces()) {
        if (auto* rb = piece->GetComponent<Rigidbody>()) out.push_back(rb);
    }
    return out;
}
