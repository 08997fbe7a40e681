#pragma once
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Vector3.h"

// A box of level geometry for the navigation mesh, in the object's local space, for objects
// that have no BoxCollider. Counts on the walkable layer (LAYER_MAP) and blocks on
// LAYER_MAP_UNWALKABLE, like a collider. Enabling or disabling one marks the mesh for a rebuild.
class NavMeshSourceBox : public MonoBehaviour {
public:
    Vector3 center;
    Vector3 size = Vector3::one();

    void OnEnable() override;
    void OnDisable() override;
};
