/*
 * Turns physics callbacks into hit codes for a group of body parts. The parts share one list:
 * whichever touches first sets the done flag on all of them and reports through its own DelHit. A
 * part stays silent until Active is called on it, and InitDetector must come before that because
 * the callbacks walk the list.
 */
#include "enemies/HitMapDetector.h"

#include <algorithm>

#include "flow/ConstInt.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

KL_REGISTER(HitMapDetector, MonoBehaviour) {}

void HitMapDetector::InitDetector(std::shared_ptr<HitMapDetectorGroup> pGroupMems) {
    mGroupMembers = pGroupMems ? std::move(pGroupMems) : std::make_shared<HitMapDetectorGroup>();
    Ref<HitMapDetector> self(this);
    // A part already in the list is not added twice, so the caller may fill the list beforehand.
    if (std::find(mGroupMembers->begin(), mGroupMembers->end(), self) == mGroupMembers->end())
        mGroupMembers->push_back(self);
    mIsActive = false;
}

void HitMapDetector::OnCollisionEnter(const Collision& pCollision) {
    if (!mIsActive) return;
    GameObject* other = pCollision.gameObject();
    if (!other) return;
    if (other->layer != ConstInt::LAYER_MAP && other->layer != ConstInt::LAYER_MAP_UNWALKABLE) return;
    if (mMapDone) {
        DelHit(0);
        return;
    }
    for (const Ref<HitMapDetector>& m : *mGroupMembers) {
        if (m) m->mMapDone = true;
    }
    DelHit(1);
}

void HitMapDetector::OnTriggerEnter(Collider* pOther) {
    if (mWaterDone || !mIsActive || !pOther) return;
    if (pOther->gameObject()->layer != ConstInt::LAYER_WATER) return;
    for (const Ref<HitMapDetector>& m : *mGroupMembers) {
        if (m) m->mWaterDone = true;
    }
    DelHit(2);
}
