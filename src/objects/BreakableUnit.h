#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/SoundType.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class Collider;
class DemolitionRigid;
class Material;
class NavMeshObstacle;

// Scenery built from pre-cut pieces (pots, boards, walls, shield plates). It crumbles when the
// player, a kickable-tagged body, or anything faster than 3 m/s enters its trigger volume:
// its colliders and obstacle go off and its pieces come alive. Fragment cuts the children's
// shatter tools; AttachRigid readies the pieces (direct children without a BreakableUnit of
// their own) as sleeping on-demand demolition bodies.
class BreakableUnit : public MonoBehaviour {
public:
    void Awake() override;
    void OnTriggerEnter(Collider* pOther) override;

    void Fragment();
    void AttachRigid();
    void Crumble(bool pExplode, float pExplodeForce);

    bool HasCrumbled() const { return mCrumbled; }
    const std::vector<Ref<DemolitionRigid>>& Pieces() const { return mRBodies; }

    SoundType CrumbleSound = SoundType::Crumble_Wood;
    uint32_t FilterLayer = 1536; // LAYER_MAP and LAYER_MAP_UNWALKABLE
    bool NeedShatter = false;
    bool NeedDeadEnemy = false;
    std::shared_ptr<Material> BreakUnitMat;

    static constexpr float BREAK_SPEED = 3;
    static constexpr float EXPLODE_RADIUS = 10;
    static constexpr float TRIGGER_FORCE = 10;

private:
    bool Breaks(Collider* pOther) const;
    void Explode(DemolitionRigid* pEntry, float pExplodeForce) const;
    void PushFrom(const Vector3& pPoint, float pForce) const;

    std::vector<Ref<Collider>> mCols;
    Ref<NavMeshObstacle> mObstacle;
    std::vector<Ref<DemolitionRigid>> mRBodies;
    bool mCrumbled = false;
};
