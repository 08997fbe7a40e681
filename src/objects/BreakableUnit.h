#pragma once
#include "platform/core/MonoBehaviour.h"

// Scenery built from pre-cut pieces that crumbles when something hits it (crates, pots, walls,
// shields).
class BreakableUnit : public MonoBehaviour {
public:
    void Fragment();
    void AttachRigid();
    void Crumble(bool pExplode, float pExplodeForce);

    bool NeedShatter = false;
};
