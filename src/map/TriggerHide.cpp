/*
 * Switches a guide marker off when a matching object enters it. Contacts go from OnTriggerEnter
 * through ColliderObject to OnObjectEnter, which holds all the checks.
 */
#include "map/TriggerHide.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "map/ColliderObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "player/PlayerController.h"

KL_REGISTER(TriggerHide, MonoBehaviour) {
    t.Field("mTriggerTags", &TriggerHide::mTriggerTags);
}

void TriggerHide::OnTriggerEnter(Collider* other) {
    OnObjectEnter(ColliderObject(other));
}

void TriggerHide::OnObjectEnter(GameObject* pOther) {
    // Contacts of the same step may still arrive after the first one switched it off.
    if (!pOther || !isActiveAndEnabled()) return;
    // Tags must match exactly, and an empty list matches nothing.
    if (std::find(mTriggerTags.begin(), mTriggerTags.end(), pOther->tag) == mTriggerTags.end()) return;
    if (PlayerController* player = GameManager::Instance()->CurPlayer.Get()) player->ShowArrow(false);
    // Happens even when there is no current player.
    gameObject()->SetActive(false);
}
