/*
 * Switches one referenced object on and off through SetShown, keeping at most one Show pending.
 */
#include "map/DelayShow.h"

#include "platform/core/Reflect.h"

KL_REGISTER(DelayShow, MonoBehaviour) {
    t.Field("mGoShow", &DelayShow::mGoShow);
}

void DelayShow::Awake() {
    SetShown(false);
}

void DelayShow::SetDelay(float pDelay) {
    // Without this, an earlier and shorter delay would still show the object too soon.
    CancelInvoke(&DelayShow::Show);
    if (pDelay <= 0) {
        Show();
        return;
    }
    Invoke(&DelayShow::Show, pDelay);
}

void DelayShow::Hide() {
    CancelInvoke(&DelayShow::Show);
    SetShown(false);
}

void DelayShow::Show() {
    SetShown(true);
}

void DelayShow::SetShown(bool pShown) {
    if (GameObject* go = mGoShow.Get()) go->SetActive(pShown);
}
