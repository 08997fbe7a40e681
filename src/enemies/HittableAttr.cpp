/*
 * Switches the hitting parts of one owner on and off together by writing each change to every
 * member of a shared list. InitAttr has to come first, since without a list ForEachMember does
 * nothing. After that, Active, ReduceActiveCount and Deactive may be called on any one member and
 * act for the whole group.
 */
#include "enemies/HittableAttr.h"

#include <algorithm>

#include "objects/KickableUnit.h"
#include "platform/core/Reflect.h"

KL_REGISTER(HittableAttr, MonoBehaviour) {}

template <class F> void HittableAttr::ForEachMember(F f) const {
    if (!mGroupMembers) return;
    for (const Ref<HittableAttr>& m : *mGroupMembers) {
        if (HittableAttr* a = m.Get()) f(*a);
    }
}

void HittableAttr::InitAttr(KickableUnit* pMaster, Group pGroupMems) {
    mMaster = Ref<KickableUnit>(pMaster);
    mGroupMembers = pGroupMems ? std::move(pGroupMems) : std::make_shared<std::vector<Ref<HittableAttr>>>();
    auto self = std::find_if(mGroupMembers->begin(), mGroupMembers->end(),
                             [this](const Ref<HittableAttr>& m) { return m.Get() == this; });
    if (self == mGroupMembers->end()) mGroupMembers->emplace_back(this);
    mIsActive = false;
}

void HittableAttr::Active() {
    if (mHasActived) return;
    ForEachMember([](HittableAttr& a) {
        a.mIsActive = true;
        a.mHasActived = true;
    });
}

void HittableAttr::Deactive() {
    // mHasActived stays set here, which is why a later Active returns at once.
    if (!mHasActived) return;
    ForEachMember([](HittableAttr& a) {
        a.mIsActive = false;
        a.mActiveCount = 0;
    });
}

void HittableAttr::ReduceActiveCount() {
    if (!mHasActived || !mIsActive) return;
    ForEachMember([](HittableAttr& a) {
        // From a count of 2, the first strike leaves 1 and the second leaves 0, which switches the
        // part off.
        a.mActiveCount--;
        if (a.mActiveCount < 1) a.mIsActive = false;
    });
}

bool HittableAttr::HasBeenKicked() const {
    const KickableUnit* master = mMaster.Get();
    return master && master->HasBeenKicked();
}

KickableUnit* HittableAttr::Master() const {
    return mMaster.Get();
}
