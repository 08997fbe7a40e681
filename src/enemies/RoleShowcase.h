#pragma once
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class Role;
class Transform;

// A gallery scene's director (look-development and screenshots): after KickDelay seconds of game
// time it kicks KickTarget from the Kicker transform, as the player's kick would; with a
// FreezeAfter above 0 the game clock stops that long after the kick, holding the body in flight.
class RoleShowcase : public MonoBehaviour {
public:
    void Start() override;

    Ref<Role> KickTarget;
    Ref<Transform> Kicker;
    float KickDelay = 1;
    float FreezeAfter = 0;

private:
    void Kick();
    void Hold();
};
