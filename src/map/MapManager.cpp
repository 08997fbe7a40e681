/*
 * Runs a level as a countdown over its rooms. InitMap has to come first: it fills mAllRooms, hooks
 * the rooms' delegates and sets LeftRoomCount, which the later steps rely on. ActiveFirst then
 * starts the front room. A room's clear arrives in OnRoomClear, and CheckMap either plans
 * LockNextRoom or raises DelClear. Wake, freeze, nearest-enemy and blast requests go to
 * mCurrentRoom, and do nothing or return null while it is unset.
 */
#include "map/MapManager.h"

#include <fmt/format.h>

#include "flow/GameLogic.h"
#include "flow/GameManager.h"
#include "map/Room.h"
#include "objects/BreakableUnit.h"
#include "objects/Door.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "ui/PanelGame.h"
#include "ui/UIManager.h"

KL_REGISTER(MapManager, MonoBehaviour) {
    t.Field("SpawnTrans", &MapManager::SpawnTrans)
        .Field("BreakableRoot", &MapManager::BreakableRoot)
        .Field("RoomClearDelay", &MapManager::RoomClearDelay)
        .Min(0);
}

Room* MapManager::CurrentRoom() const {
    return mCurrentRoom.Get();
}

// An active child without a Room yields a null entry, so callers must test the pointers. The order
// is the sibling order, which becomes the order of play.
std::vector<Room*> MapManager::ActiveRooms() const {
    std::vector<Room*> rooms;
    for (int i = 0; i < transform()->childCount(); ++i) {
        GameObject* child = transform()->GetChild(i)->gameObject();
        if (child->activeSelf()) rooms.push_back(child->GetComponent<Room>());
    }
    return rooms;
}

namespace {

// Climbs from the object and puts parent names in front, stopping before pRoot, whose own name is
// left out. A door at Level/Map/RoomA/Door with Level as pRoot gives "Map/RoomA/Door".
std::string PathOf(const Transform* pTrans, const Transform* pRoot) {
    std::string path = pTrans->gameObject()->name;
    for (const Transform* t = pTrans->parent(); t && t != pRoot; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

// A door opens the way into the room it belongs to; one outside every room leads nowhere.
std::string DoorOutsideRooms(const Transform* pLevel) {
    for (Door* door : pLevel->gameObject()->GetComponentsInChildren<Door>(true)) {
        if (!door->GetComponentInParent<Room>())
            return fmt::format("object '{}': a door outside any room", PathOf(door->transform(), pLevel));
    }
    return {};
}

} // namespace

std::string MapManager::ContentError() const {
    // The search starts at the root of the hierarchy, not at the map, so a door placed beside the
    // map is found too.
    if (std::string door = DoorOutsideRooms(transform()->root()); !door.empty()) return door;
    const std::string& map = gameObject()->name;
    std::vector<Room*> rooms = ActiveRooms();
    // Null entries count here, so this means no active child at all. A child that lacks its Room
    // is named by the loop below.
    if (rooms.empty()) return fmt::format("object '{}': the map has no active room", map);
    for (int i = 0; i < transform()->childCount(); ++i) {
        GameObject* child = transform()->GetChild(i)->gameObject();
        if (!child->activeSelf()) continue;
        Room* room = child->GetComponent<Room>();
        if (!room) return fmt::format("object '{}/{}': a child of the map carries no Room", map, child->name);
        std::string field = room->MissingField();
        if (!field.empty())
            return fmt::format("object '{}/{}', field '{}': the room needs it set", map, child->name, field);
    }
    return {};
}

void MapManager::InitMap() {
    mAllRooms.clear();
    Ref<MapManager> self(this);
    for (Room* room : ActiveRooms()) {
        if (!room) continue; // a content error the game logic reports before play
        room->InitRoom();
        room->DelRoomClear = [self] {
            if (self) self->OnRoomClear();
        };
        room->DelHostageDead = [self] {
            if (self) self->OnHostageDie();
        };
        mAllRooms.emplace_back(room);
    }
    // Counts the rooms kept, without the skipped nulls, because LockNextRoom derives its index
    // from this number and the list's size.
    LeftRoomCount = static_cast<int>(mAllRooms.size());
    if (!mAllRooms.empty()) {
        // Must follow the loop, since InitRoom resets the room's mIsLast.
        mAllRooms.back()->MarkLast();
        mCurrentRoom = mAllRooms.front();
    }
    PrepareBreakables();
    mIsBossLevel = GameManager::Instance()->IsBossLevel();
}

void MapManager::PrepareBreakables() {
    Transform* root = BreakableRoot.Get();
    if (!root) return;
    for (BreakableUnit* unit : root->gameObject()->GetComponentsInChildren<BreakableUnit>()) {
        if (!unit->NeedShatter) continue;
        // The pieces are cut before AttachRigid, which gives bodies to the pieces it finds.
        unit->Fragment();
        unit->AttachRigid();
    }
}

// The player is not led into the first room: its entrance opens unlocked, and the room becomes
// active at once without turning the view to its focus point.
void MapManager::ActiveFirst() {
    if (mAllRooms.empty() || !mAllRooms.front()) return;
    mAllRooms.front()->EnableEntrance(false);
    mAllRooms.front()->ActiveRoom(false);
}

void MapManager::WakeUpAllEnemy(float pDelay) {
    Room* room = mCurrentRoom.Get();
    if (!room) return;
    if (pDelay <= 0) {
        room->WakeUpAllEnemy();
    } else {
        // A newer delayed wake replaces the pending one, so the latest delay counts.
        CancelInvoke(&MapManager::DelayWake);
        Invoke(&MapManager::DelayWake, pDelay);
    }
    // Runs at once even when the wake is delayed, so the player's lock target is refreshed without
    // waiting.
    room->CheckRoom();
}

// A wake planned by a revive is void once the run is over again (a second death in the two
// seconds): the frozen enemies stay frozen until the next revive.
void MapManager::DelayWake() {
    GameLogic* game = GameManager::Instance()->CurGame.Get();
    if (game && game->IsGameOver()) return;
    if (Room* room = mCurrentRoom.Get()) room->WakeUpAllEnemy();
}

void MapManager::FreezeAllEnemy() {
    if (Room* room = mCurrentRoom.Get()) room->FreezeAllEnemy();
}

Role* MapManager::GetNearestEnemy(const Vector3& pRefPos, float pMaxDis) const {
    Room* room = mCurrentRoom.Get();
    // Passing false keeps pMaxDis binding even for the last enemy, unlike the room's own
    // targeting.
    return room ? room->GetNearestEnemy(pRefPos, pMaxDis, false) : nullptr;
}

void MapManager::KickAround(Transform* pTrans, float pRadius) {
    if (Room* room = mCurrentRoom.Get()) room->KickAround(pTrans, pRadius);
}

void MapManager::OnRoomClear() {
    if (LeftRoomCount <= 0) return; // the level is decided; nothing clears twice
    LeftRoomCount--;
    CheckMap();
}

// With three rooms, the first two clears leave 2 and 1 and plan the next room. The third leaves 0
// and raises DelClear with 1, or with 2 on a boss level. That delay is handed to the listener, not
// waited for here.
void MapManager::CheckMap() {
    if (LeftRoomCount >= 1) {
        Invoke(&MapManager::LockNextRoom, RoomClearDelay);
        return;
    }
    float delay = 1;
    if (mIsBossLevel) {
        UIManager* ui = UIManager::Instance();
        if (PanelGame* panel = ui ? ui->GetUI<PanelGame>() : nullptr) panel->TakeBoss();
        delay = 2;
    }
    DelClear(delay);
}

void MapManager::LockNextRoom() {
    // With three rooms and one cleared, LeftRoomCount is 2 and the index is 1, the second room. If
    // the index is out of range or the room is gone, mCurrentRoom stays as it was.
    int index = static_cast<int>(mAllRooms.size()) - LeftRoomCount;
    if (index < 0 || index >= static_cast<int>(mAllRooms.size()) || !mAllRooms[index]) return;
    mCurrentRoom = mAllRooms[index];
    mCurrentRoom->EnableEntrance(true);
}

void MapManager::OnHostageDie() {
    DelHostageDead();
}
