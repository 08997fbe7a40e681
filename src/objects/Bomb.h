#pragma once
#include <memory>

#include "objects/NormalKickable.h"

class BoxCollider;

// A kickable bomb. It goes off once: on its first contact after being kicked and armed, or
// when a kicked body flies into it faster than 3 m/s. Going off spawns mExplodeFX, bursts the
// mesh, plays the explosion, asks for a heavy vibration and kicks everything of the current
// room within AffectRadius through the map's KickAround (all along the bomb's forward view).
class Bomb : public NormalKickable {
public:
    Bomb();

    void OnCollisionEnter(const Collision& pCollision) override;
    void Kicked(Transform* pKickerTrans) override;
    void Explode() override;

    bool HasGoneOff() const { return mGoneOff; }

    float AffectRadius = 2;

    static constexpr float TRIGGER_SPEED = 3;
    static void Describe(TypeBuilder<Bomb>& t);

protected:
    void AwakeInit() override;

    std::shared_ptr<Prefab> mExplodeFX;
    Ref<BoxCollider> mCol;

private:
    void Arm() { mIsActive = true; }
    void GoOff();
    static bool StruckByKickedBody(const Collision& pCollision);

    bool mIsActive = false;
    bool mGoneOff = false;
};
