/*
 * Rechecks each frame, from the beam on the same object and the current player, whether the
 * pointer shows, so there is no event to unsubscribe and no state to reset.
 */
#include "objects/SwingHint.h"

#include "flow/GameManager.h"
#include "objects/Transbeam.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "player/PlayerController.h"

KL_REGISTER(SwingHint, MonoBehaviour) {
    t.Field("Pointer", &SwingHint::Pointer);
}

void SwingHint::Start() {
    if (GameObject* pointer = Pointer.Get()) pointer->SetActive(false);
}

void SwingHint::Update() {
    GameObject* pointer = Pointer.Get();
    if (!pointer) return;
    Transbeam* beam = GetComponent<Transbeam>();
    PlayerController* player = GameManager::Instance()->CurPlayer.Get();
    const bool show = beam && beam->IsActive() && player && player->IsSwingPending();
    // Switches only on a change; a missing beam or player counts as hidden.
    if (pointer->activeSelf() != show) pointer->SetActive(show);
}
