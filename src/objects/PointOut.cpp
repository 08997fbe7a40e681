#include "objects/PointOut.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "objects/KickableUnit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "player/PlayerController.h"

KL_REGISTER(PointOut, MonoBehaviour) {
    t.Field("LockPointOut", &PointOut::LockPointOut).Field("PointOutArray", &PointOut::PointOutArray);
}

void PointOut::Start() {
    mLockSet = static_cast<bool>(LockPointOut);
    if (Subscribe()) gameObject()->SetActive(false);
}

// A pointer that starts before the player is published stays up (it has nothing to follow yet)
// and retries each frame; it hides as soon as it listens.
void PointOut::Update() {
    if (mSubscribed || mRetired || !Subscribe()) return;
    gameObject()->SetActive(false);
}

bool PointOut::Subscribe() {
    PlayerController* player = GameManager::Instance()->CurPlayer.Get();
    if (!player) return false;
    mPlayer = player;
    Ref<PointOut> self(this);
    mLockOnHandle = player->DelLockOn.Subscribe([self](KickableUnit* unit) {
        if (PointOut* p = self.Get()) p->OnCrossOn(unit);
    });
    mGrabbedHandle = player->DelGrabbed.Subscribe([self](KickableUnit* unit) {
        if (PointOut* p = self.Get()) p->OnLockOn(unit);
    });
    mSubscribed = true;
    return true;
}

void PointOut::Unsubscribe() {
    if (!mSubscribed) return;
    mSubscribed = false;
    PlayerController* player = mPlayer.Get();
    if (!player) return;
    player->DelLockOn.Unsubscribe(mLockOnHandle);
    player->DelGrabbed.Unsubscribe(mGrabbedHandle);
}

void PointOut::OnDestroy() {
    Unsubscribe();
}

void PointOut::OnCrossOn(KickableUnit* unit) {
    if (mRetired) return;
    // A unit that was set and is gone (kicked away, destroyed) is never aimed at again.
    KickableUnit* lock = LockPointOut.Get();
    gameObject()->SetActive(unit == lock && !(mLockSet && !lock));
}

void PointOut::OnLockOn(KickableUnit* unit) {
    if (mRetired || !unit) return;
    bool listed = std::any_of(PointOutArray.begin(), PointOutArray.end(),
                              [unit](const Ref<KickableUnit>& u) { return u.Get() == unit; });
    if (!listed) return;
    mRetired = true;
    gameObject()->SetActive(false);
    Unsubscribe();
}
