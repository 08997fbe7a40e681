#pragma once
#include "platform/core/MonoBehaviour.h"

// Scenery built from pre-cut pieces that crumbles when something enters it.
class BreakableUnit : public MonoBehaviour {
public:
    void Fragment() {}
    void AttachRigid() {}

    bool NeedShatter = false;
};
