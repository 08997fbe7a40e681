#pragma once
#include "platform/core/Asset.h"

// Surface response of a collider, loaded from "PhysicMaterials/<name>.json". Two touching
// colliders combine both values by average.
class PhysicMaterial : public Asset {
public:
    float friction = 0.6f;
    float bounciness = 0.0f;
};
