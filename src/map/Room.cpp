#include "map/Room.h"

#include "flow/GameLogic.h"
#include "flow/GameManager.h"
#include "objects/NormalKickable.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"

KL_REGISTER(Room, MonoBehaviour) {
    t.Field("mEnemyCount", &Room::mEnemyCount).Min(0);
}

void Room::InitRoom() {
    mIsActive = false;
    mIsCleared = false;
}

void Room::EnableEntrance(bool pEnable) {
    if (!pEnable) CheckRoom();
}

void Room::ActiveRoom(bool) {
    mIsActive = true;
    WakeUpAllEnemy();
}

void Room::CheckRoom() {
    GameLogic* game = GameManager::Instance()->CurGame.Get();
    if (mIsCleared || (game && game->IsGameOver()) || mEnemyCount > 0) return;
    mIsCleared = true;
    Debug::Log("Room '{}' cleared", gameObject()->name);
    DelRoomClear();
}

void Room::WakeUpAllEnemy() {}

void Room::FreezeAllEnemy() {}

void Room::OnEnemyDie() {
    if (mEnemyCount > 0) mEnemyCount--;
    CheckRoom();
}

void Room::KickAround(Transform* pTrans, float pRadius) {
    if (!pTrans) return;
    Ref<Transform> center(pTrans);
    std::vector<Ref<NormalKickable>> kickables;
    for (NormalKickable* k : GetComponentsInChildren<NormalKickable>())
        kickables.emplace_back(k);
    for (const Ref<NormalKickable>& ref : kickables) {
        NormalKickable* k = ref.Get();
        if (!k || !center || k->transform() == center.Get() || k->HasBeenKicked()) continue;
        if ((k->transform()->position() - center->position()).magnitude() >= pRadius) continue;
        k->Kicked(center.Get());
    }
}
