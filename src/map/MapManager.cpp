#include "map/MapManager.h"

#include "flow/GameManager.h"
#include "map/Room.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

KL_REGISTER(MapManager, MonoBehaviour) {
    t.Field("SpawnTrans", &MapManager::SpawnTrans)
        .Field("BreakableRoot", &MapManager::BreakableRoot)
        .Field("RoomClearDelay", &MapManager::RoomClearDelay)
        .Min(0);
}

Room* MapManager::CurrentRoom() const {
    return mCurrentRoom.Get();
}

void MapManager::InitMap() {
    mAllRooms.clear();
    for (int i = 0; i < transform()->childCount(); ++i) {
        GameObject* child = transform()->GetChild(i)->gameObject();
        if (!child->activeSelf()) continue;
        Room* room = child->GetComponent<Room>();
        if (!room) continue;
        room->InitRoom();
        room->DelRoomClear = [this] { OnRoomClear(); };
        room->DelHostageDead = [this] { OnHostageDie(); };
        mAllRooms.emplace_back(room);
    }
    LeftRoomCount = static_cast<int>(mAllRooms.size());
    if (!mAllRooms.empty()) {
        mAllRooms.back()->MarkLast();
        mCurrentRoom = mAllRooms.front();
    }
    mIsBossLevel = GameManager::Instance()->IsBossLevel();
}

void MapManager::ActiveFirst() {
    if (mAllRooms.empty() || !mAllRooms.front()) return;
    mAllRooms.front()->EnableEntrance(false);
    mAllRooms.front()->ActiveRoom(false);
}

void MapManager::WakeUpAllEnemy(float pDelay) {
    if (!mCurrentRoom) return;
    if (pDelay <= 0) {
        mCurrentRoom->WakeUpAllEnemy();
    } else {
        Invoke(&MapManager::DelayWake, pDelay);
    }
    mCurrentRoom->CheckRoom();
}

void MapManager::DelayWake() {
    if (mCurrentRoom) mCurrentRoom->WakeUpAllEnemy();
}

void MapManager::FreezeAllEnemy() {
    if (mCurrentRoom) mCurrentRoom->FreezeAllEnemy();
}

void MapManager::OnRoomClear() {
    LeftRoomCount--;
    CheckMap();
}

void MapManager::CheckMap() {
    if (LeftRoomCount >= 1) {
        Invoke(&MapManager::LockNextRoom, RoomClearDelay);
        return;
    }
    DelClear(mIsBossLevel ? 2.0f : 1.0f);
}

void MapManager::LockNextRoom() {
    int index = static_cast<int>(mAllRooms.size()) - LeftRoomCount;
    if (index < 0 || index >= static_cast<int>(mAllRooms.size()) || !mAllRooms[index]) return;
    mCurrentRoom = mAllRooms[index];
    mCurrentRoom->EnableEntrance(true);
}

void MapManager::OnHostageDie() {
    DelHostageDead();
}

void MapManager::KickAround(Transform* pTrans, float pRadius) {
    if (mCurrentRoom) mCurrentRoom->KickAround(pTrans, pRadius);
}
