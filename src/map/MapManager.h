#pragma once
#include <vector>

#include "platform/core/Del.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class Room;

// The level map: its rooms are its active direct children, played in order. Opens the first
// room, locks the next one after each clear, and reports the cleared level or a dead hostage.
class MapManager : public MonoBehaviour {
public:
    void InitMap();
    void ActiveFirst();
    void WakeUpAllEnemy(float pDelay);
    void FreezeAllEnemy();
    // A bomb's blast around pTrans, forwarded to the room in play.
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
};
