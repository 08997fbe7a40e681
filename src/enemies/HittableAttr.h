#pragma once
#include <memory>
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class KickableUnit;
class HittableAttr;

// The hitting parts of one owner share one member list.
using HittableAttrGroup = std::vector<Ref<HittableAttr>>;

// Marks a body that can knock roles over when it flies into them. The parts of one owner form
// a group, switched on once, that deals a limited number of strikes together.
class HittableAttr : public MonoBehaviour {
public:
    using Group = std::shared_ptr<HittableAttrGroup>;

    // Owner and group: with a group list this part joins it, without one it forms its own.
    void InitAttr(KickableUnit* pMaster, Group pGroupMems = nullptr);
    void SetActiveCount(int pActiveCount) { mActiveCount = pActiveCount; }
    // Switches the whole group on, once in its life.
    void Active();
    // Switches the whole group off for good (only once it was switched on).
    void Deactive();
    // Spends one strike of the whole group (only while switched on and active): one strike by
    // any member is spent by all.
    void ReduceActiveCount();

    bool IsActive() const { return mIsActive; }
    bool HasBeenKicked() const;
    KickableUnit* Master() const;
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
