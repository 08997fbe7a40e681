#pragma once
#include "platform/core/MonoBehaviour.h"

// Removes its object DelayTime seconds of game time after the object starts.
class DelayDestroy : public MonoBehaviour {
public:
    void Start() override;

    float DelayTime = 2;
};
