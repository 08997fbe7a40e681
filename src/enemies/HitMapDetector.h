#pragma once
#include <memory>
#include <vector>

#include "platform/core/Del.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class HitMapDetector;
using HitMapDetectorGroup = std::vector<Ref<HitMapDetector>>;

// Sits on each hitting part of a role and reports when the group first touches the level's
// scenery or falls into water, so a falling corpse stops hurting once it has landed.
// DelHit: 1 = the group's first map contact, 0 = a later map contact, 2 = its first water entry.
class HitMapDetector : public MonoBehaviour {
public:
    void InitDetector(std::shared_ptr<HitMapDetectorGroup> pGroupMems = nullptr);
    void Active() { mIsActive = true; }

    void OnCollisionEnter(const Collision& pCollision) override;
    void OnTriggerEnter(Collider* pOther) override;

    bool IsActive() const { return mIsActive; }
    bool MapDone() const { return mMapDone; }
    bool WaterDone() const { return mWaterDone; }

    Del<int> DelHit;

private:
    std::shared_ptr<HitMapDetectorGroup> mGroupMembers;
    bool mIsActive = false;
    bool mMapDone = false;
    bool mWaterDone = false;
};
