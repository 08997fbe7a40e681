#pragma once
#include <string>
#include <vector>

#include "platform/core/Del.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

class Door;
class GameObject;
class NormalKickable;
class Role;
class Transbeam;
class Trigger;

// One arena of a level, a direct child of the map. Gathers the roles and props below it, leads
// the player in (a walk, a door or a swing), wakes its enemies one by one on arrival, keeps the
// player's lock target sensible every physics step, and reports its clearing (once) and any
// hostage death to the map. Main thread; the checks run in the physics step.
class Room : public MonoBehaviour {
public:
    void Awake() override;
    void FixedUpdate() override;

    // Gathers the room's content; once, from the map's InitMap.
    void InitRoom();
    void MarkLast() { mIsLast = true; }
    // Shows the entrance; true leads the player in, false (first room) counts and checks at once.
    void EnableEntrance(bool pLockEntrance);
    // The player is inside: wakes hostages, then enemies one by one. Once per room.
    void ActiveRoom(bool pFocus);
    // The clearing and lock-target check; nothing while the game is over or in bullet time.
    void CheckRoom();
    void WakeUpAllEnemy();
    void FreezeAllEnemy();
    // The nearest living enemy within pMaxDis (ties: the later one); with pLockLast and at most
    // one enemy left, that enemy at any distance.
    Role* GetNearestEnemy(const Vector3& pRefPos, float pMaxDis, bool pLockLast) const;
    // A bomb's blast: roles within pRadius on the ground plane, props within pRadius in space,
    // each kicked with pTrans as the kicker.
    void KickAround(Transform* pTrans, float pRadius);
    bool HasEntered() const { return mHasEntered; }
    bool IsCleared() const { return mCleared; }
    int LeftEnemyCount() const { return mLeftEnemyCount; }
    // The first required reference the room's data lacks (its field name), or empty.
    std::string MissingField() const;

    Del<> DelRoomClear;
    Del<> DelHostageDead;
    Ref<Trigger> EntranceTrigger;
    Ref<Trigger> ExitTrigger;
    Ref<Transform> FocusTrans;
    Ref<Door> MyDoor;
    Ref<Transbeam> MyTransbeam;
    bool HostageGodLike = false;

    std::vector<Ref<Role>> mAllEnemies;
    std::vector<Ref<Role>> mAllHostages;
    std::vector<Ref<NormalKickable>> mAllKickable;
    int mLeftEnemyCount = 0;
    bool mIsLast = false;
    bool mCleared = false;
    bool mLockEntrance = false;

private:
    void ActiveRoomWithFocus();
    void WakeUpHostage();
    Routine RandomWakeEnemy();
    void OnEnemyDie();
    void OnHostageDie();
    void OnExitTriggerEnter(GameObject* pCol);
    void LockPlayerTarget();
    void ReportEnemyCount(bool pIsLast) const;

    bool mHasEntered = false;
};
