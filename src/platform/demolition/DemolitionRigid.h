#pragma once
#include <vector>

#include "platform/core/EnumTable.h"
#include "platform/core/MonoBehaviour.h"

class Rigidbody;

KL_ENUM(DemolitionInitialization, AtStart, OnDemand)
// How the pieces start once initialised: moving, asleep until something touches or pushes
// them, or held in place.
KL_ENUM(DemolitionSimulation, Dynamic, Sleeping, Kinematic)
// Pieces never break further.
KL_ENUM(DemolitionType, None)
// Mesh: this object is the piece. MeshRoot: its direct children are the pieces.
KL_ENUM(DemolitionObjectType, Mesh, MeshRoot)

// Turns pre-cut pieces into live rigid bodies when initialised (at start or on demand). Each
// piece keeps its colliders (a box of its scale when it has none) and gets a Rigidbody whose
// mass is `density` times its collider volume.
class DemolitionRigid : public MonoBehaviour {
public:
    void Start() override;

    DemolitionInitialization initialization = DemolitionInitialization::OnDemand;
    DemolitionSimulation simulation = DemolitionSimulation::Sleeping;
    DemolitionType demolitionType = DemolitionType::None;
    DemolitionObjectType objectType = DemolitionObjectType::Mesh;
    float density = 300; // kg per cubic metre

    // Makes the pieces live; again later, it re-applies the simulation mode to them.
    void Initialize();
    bool initialized() const { return mInitialized; }
    // The pieces' bodies, in hierarchy order (empty before Initialize).
    std::vector<Rigidbody*> rigidBodies() const;

private:
    std::vector<GameObject*> Pieces() const;
    bool mInitialized = false;
};
