#pragma once
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Vector3.h"

// Spins its object about its own axes at Speed degrees per second (game time).
class AutoRotate : public MonoBehaviour {
public:
    void Update() override;
    void FixedToAngle(const Vector3& pAngle);

    bool IsActive = true;
    Vector3 Speed;
};
