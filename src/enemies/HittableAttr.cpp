#include "enemies/HittableAttr.h"

#include <algorithm>

#include "objects/KickableUnit.h"
#include "platform/core/Reflect.h"

KL_REGISTER(HittableAttr, MonoBehaviour) {}

void HittableAttr::InitAttr(KickableUnit* pMaster, std::shared_ptr<HittableAttrGroup> pGroupMems) {
    mMaster = pMaster;
    mGroupMembers = pGroupMems ? std::move(pGroupMems) : std::make_shared<HittableAttrGroup>();
    Ref<HittableAttr> self(this);
    if (std::find(mGroupMembers->begin(), mGroupMembers->end(), self) == mGroupMembers->end())
        mGroupMembers->push_back(self);
    mIsActive = false;
}

void HittableAttr::Active() {
    if (mHasActived || !mGroupMembers) return;
    for (const Ref<HittableAttr>& m : *mGroupMembers) {
        if (!m) continue;
        m->mIsActive = true;
        m->mHasActived = true;
    }
}

void HittableAttr::Deactive() {
    if (!mHasActived || !mGroupMembers) return;
    for (const Ref<HittableAttr>& m : *mGroupMembers) {
        if (!m) continue;
        m->mIsActive = false;
        m->mActiveCount = 0;
    }
}

void HittableAttr::ReduceActiveCount() {
    if (!mHasActived || !mIsActive || !mGroupMembers) return;
    for (const Ref<HittableAttr>& m : *mGroupMembers) {
        if (!m) continue;
        --m->mActiveCount;
        if (m->mActiveCount < 1) m->mIsActive = false;
    }
}

bool HittableAttr::HasBeenKicked() const {
    KickableUnit* master = mMaster.Get();
    return master && master->HasBeenKicked();
}

KickableUnit* HittableAttr::Master() const {
    return mMaster.Get();
}
