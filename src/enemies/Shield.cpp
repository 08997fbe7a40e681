/*
 * Counts down a shield's points and breaks it on the last one. Init must come first and leaves the
 * shield inactive; contacts reach DelCollisionEnter only between Active and Deactive or the break.
 */
#include "enemies/Shield.h"

#include <string>

#include "objects/BreakableUnit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/ui/Text.h"

KL_REGISTER(Shield, MonoBehaviour) {
    t.Field("Val", &Shield::Val).Min(1);
    t.Field("mBreakable", &Shield::mBreakable);
    t.Field("mTxtVal", &Shield::mTxtVal);
}

void Shield::Init() {
    mTrans = transform();
    mCollider = GetComponent<Collider>();
    if (BreakableUnit* breakable = mBreakable.Get()) {
        if (breakable->NeedShatter) breakable->Fragment();
        breakable->AttachRigid();
    }
    mIsActive = false;
    ShowVal();
}

void Shield::ShowVal() {
    RichText* label = mTxtVal.Get();
    if (!label) return;
    // A last point shows no number, so a shield of value 1 never carries a label.
    label->text = Val < 2 ? std::string() : std::to_string(Val);
}

// From Val 3, the first two calls leave 2 and 1 and return false; the third reaches 0, breaks the
// shield and returns true.
bool Shield::Parry() {
    --Val;
    if (Val > 0) {
        ShowVal();
        return false;
    }
    ShowVal();
    Transform* trans = mTrans ? mTrans.Get() : transform();
    // Detached before it crumbles, so the shield no longer moves with the role.
    trans->SetParent(nullptr);
    if (Collider* col = mCollider ? mCollider.Get() : GetComponent<Collider>()) col->SetEnabled(false);
    DelCollisionEnter = nullptr;
    mIsActive = false;
    if (BreakableUnit* breakable = mBreakable.Get()) {
        breakable->Crumble(true, 15);
    } else {
        gameObject()->SetActive(false); // no pieces to show: the shield is simply gone
    }
    return true;
}

void Shield::OnCollisionEnter(const Collision& pCollision) {
    if (mIsActive && DelCollisionEnter) DelCollisionEnter(pCollision);
}
