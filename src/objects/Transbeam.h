#pragma once
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Vector3.h"

// A swing anchor: aimed at once active, it takes the player from StartPos to EndPos.
class Transbeam : public MonoBehaviour {
public:
    void Active() { mIsActive = true; }
    bool IsActive() const { return mIsActive; }

    Vector3 StartPos;
    Vector3 EndPos;

private:
    bool mIsActive = false;
};
