#pragma once
#include "platform/core/Del.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class BreakableUnit;
class Collider;
class RichText;
class Transform;

// A breakable shield held by a role. While it is the role's front shield it absorbs every hit
// and grab, one point of Val each, and passes the contacts it receives to the role. The last
// point breaks it: it leaves the role, its collider goes off and its breakable crumbles.
class Shield final : public MonoBehaviour {
public:
    void Init();
    // Spends one point; true when the shield broke.
    bool Parry();
    void Active() { mIsActive = true; }
    void Deactive() { mIsActive = false; }
    bool IsActive() const { return mIsActive; }

    void OnCollisionEnter(const Collision& pCollision) override;

    Del<const Collision&> DelCollisionEnter;
    int Val = 1;
    Ref<BreakableUnit> mBreakable;
    Ref<RichText> mTxtVal;

private:
    void ShowVal();

    bool mIsActive = false;
    Ref<Transform> mTrans;
    Ref<Collider> mCollider;
};
