#pragma once
#include <string>
#include <vector>

#include "platform/core/Del.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class Role;
class Room;

// The level map: its rooms are its active direct children, played in order. Opens the first
// room, locks the next one after each clear, and reports the cleared level (once) or a dead
// hostage. Forwards wake, freeze, nearest-enemy and blast requests to the room in play.
class MapManager : public MonoBehaviour {
public:
    // Builds the room list, wires the rooms and prepares the breakable scenery; once per load.
    void InitMap();
    // The first content problem of the map's data ("no room", a room without a required
    // reference), naming the object and the field; empty when the map is playable.
    std::string ContentError() const;
    void ActiveFirst();
    // Wakes the room in play at once, or pDelay seconds of game time later (a revive).
    void WakeUpAllEnemy(float pDelay);
    void FreezeAllEnemy();
    // The nearest living enemy of the room in play within pMaxDis; none without a room.
    Role* GetNearestEnemy(const Vector3& pRefPos, float pMaxDis) const;
    // A bomb's blast in the room in play.
    void KickAround(Transform* pTrans, float pRadius);
    Room* CurrentRoom() const;

    Del<float> DelClear;
    Del<> DelHostageDead;
    Ref<Transform> SpawnTrans;
    Ref<Transform> BreakableRoot;
    float RoomClearDelay = 0.5f;
    int LeftRoomCount = 0;

    std::vector<Ref<Room>> mAllRooms;
    Ref<Room> mCurrentRoom;
    bool mIsBossLevel = false;

private:
    void DelayWake();
    void CheckMap();
    void LockNextRoom();
    void OnRoomClear();
    void OnHostageDie();
    void PrepareBreakables();
    std::vector<Room*> ActiveRooms() const;
};
