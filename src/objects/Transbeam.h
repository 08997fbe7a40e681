#pragma once
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Vector3.h"

// A swing anchor: the player walks to StartPos, hooks on and swings to EndPos. Aimable only
// once its room activates it (Active); it stays active. Both points are world positions and
// must be given by the template. Sits on the parent of the anchor's collider (layer
// LAYER_TRANSBEAM), which is what the player's aim looks up.
class Transbeam : public MonoBehaviour {
public:
    void Active() { mIsActive = true; }
    bool IsActive() const { return mIsActive; }

    Vector3 StartPos;
    Vector3 EndPos;

private:
    bool mIsActive = false;
};
