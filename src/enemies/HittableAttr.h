#pragma once
#include <memory>
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class KickableUnit;
class HittableAttr;

// The hitting parts of one owner share one member list.
using HittableAttrGroup = std::vector<Ref<HittableAttr>>;

// Marks a body that knocks roles over when it flies into them: each part of a dead role's
// rag-doll, each kickable prop. The parts of one owner form a group that is switched on at most
// once and spends its strikes together: one strike by any member is spent by all.
class HittableAttr : public MonoBehaviour {
public:
    // Owner and group: with a group list this part joins it, without one it forms its own.
    void InitAttr(KickableUnit* pMaster, std::shared_ptr<HittableAttrGroup> pGroupMems = nullptr);
    void SetActiveCount(int pActiveCount) { mActiveCount = pActiveCount; }
    // Switches the whole group on, once in its life.
    void Active();
    // Switches the whole group off for good (only once it was switched on).
    void Deactive();
    // Spends one strike of the whole group (only while switched on and active).
    void ReduceActiveCount();

    bool IsActive() const { return mIsActive; }
    // The owner's HasBeenKicked (false once the owner is gone).
    bool HasBeenKicked() const;
    int ActiveCount() const { return mActiveCount; }
    KickableUnit* Master() const;
    const std::shared_ptr<HittableAttrGroup>& GroupMembers() const { return mGroupMembers; }

private:
    bool mIsActive = false;
    int mActiveCount = 0;
    bool mHasActived = false;
    std::shared_ptr<HittableAttrGroup> mGroupMembers;
    Ref<KickableUnit> mMaster;
};
