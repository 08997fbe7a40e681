#pragma once
#include <memory>
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class KickableUnit;

// Marks a body that can knock roles over when it flies into them. The parts of one owner form
// a group, switched on once, that deals a limited number of strikes together.
class HittableAttr : public MonoBehaviour {
public:
    using Group = std::shared_ptr<std::vector<Ref<HittableAttr>>>;

    void InitAttr(KickableUnit* pMaster, Group pGroupMems);
    void SetActiveCount(int pActiveCount) { mActiveCount = pActiveCount; }
    void Active();
    void Deactive();
    void ReduceActiveCount();

    bool IsActive() const { return mIsActive; }
    bool HasBeenKicked() const;
    KickableUnit* Master() const { return mMaster.Get(); }
    int ActiveCount() const { return mActiveCount; }
    const Group& GroupMembers() const { return mGroupMembers; }

private:
    template <class F> void ForEachMember(F f) const;

    bool mIsActive = false;
    int mActiveCount = 0;
    bool mHasActived = false;
    Group mGroupMembers;
    Ref<KickableUnit> mMaster;
};
