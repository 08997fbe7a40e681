/*
 * Finds the player through GameManager on each call and caches nothing. A state that keeps the
 * result sees a new player only when it looks again.
 */
#include "enemies/RoleTarget.h"

#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "player/PlayerController.h"

namespace RoleTarget {

PlayerController* Player() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->CurPlayer.Get() : nullptr;
}

Transform* Trans() {
    PlayerController* p = Player();
    return p ? p->transform() : nullptr;
}

Collider* Body() {
    PlayerController* p = Player();
    return p ? p->GetComponent<Collider>() : nullptr;
}

} // namespace RoleTarget
