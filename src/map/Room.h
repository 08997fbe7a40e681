#pragma once
#include "platform/core/Del.h"
#include "platform/core/MonoBehaviour.h"

// One room of a level: counts its enemies, is entered, wakes and freezes them, and reports when
// it is cleared or a hostage died.
class Room : public MonoBehaviour {
public:
    void InitRoom();
    void MarkLast() { mIsLast = true; }
    void EnableEntrance(bool pEnable);
    void ActiveRoom(bool pLookAtFocus);
    // Clears the room when no enemy is left (never while the level run is over).
    void CheckRoom();
    void WakeUpAllEnemy();
    void FreezeAllEnemy();
    void OnEnemyDie();
    // A bomb's blast: every kickable prop of the room strictly within pRadius of pTrans (not
    // pTrans itself, not kicked yet) is kicked with pTrans as kicker.
    void KickAround(Transform* pTrans, float pRadius);

    Del<> DelRoomClear;
    Del<> DelHostageDead;

    int mEnemyCount = 0;
    bool mIsLast = false;
    bool mIsActive = false;
    bool mIsCleared = false;
};
