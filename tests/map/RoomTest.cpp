/*
 * Follows a room through its life on the map: gathering roles and props, waking enemies, choosing
 * the player's target, clearing, and the win or loss of the level. A test usually builds rooms
 * with AddRoom, brings up the game with StartRun and puts the first room in play with ActiveFirst.
 * Time moves only when a test runs frames, so what happens at once is told apart from what waits
 * for the next check or a delay. Tests that loop over cases switch earlier rooms off before adding
 * a new one.
 */
#include <gtest/gtest.h>

#include "map/MapTest.h"
#include "objects/Door.h"
#include "platform/core/Time.h"

TEST_F(MapTest, InitGathersActiveRolesAndPropsAndCountsOnlyEnemies) {
    Room* room = AddRoom({{{1, 0, 1}}, {{2, 0, 2}, true}, {{3, 0, 3}}});
    GameObject* asleep = GameObject::Create("Inactive");
    asleep->transform()->SetParent(room->transform(), false);
    asleep->AddComponent<CountingRole>();
    asleep->SetActive(false);
    GameObject* prop = GameObject::Create("Box");
    prop->transform()->SetParent(room->transform(), false);
    prop->AddComponent<CountingProp>();
    GameObject* doorGo = GameObject::Create("Door");
    doorGo->transform()->SetParent(room->transform(), false);
    room->MyDoor = doorGo->AddComponent<Door>();
    StartRun();

    EXPECT_EQ(room->mAllEnemies.size(), 2u);
    EXPECT_EQ(room->mAllHostages.size(), 1u);
    EXPECT_EQ(room->mLeftEnemyCount, 2);
    EXPECT_EQ(room->mAllKickable.size(), 2u); // the door is a kickable too
    EXPECT_EQ(doorGo->tag, KickableUnit::UNKICKABLE_TAG);
    EXPECT_TRUE(room->mIsLast);
    EXPECT_FALSE(room->EntranceTrigger->gameObject()->activeSelf());
    EXPECT_FALSE(room->ExitTrigger->gameObject()->activeSelf());
}

TEST_F(MapTest, NearestEnemyChoice) {
    struct Case {
        const char* name;
        std::vector<Vector3> enemies;
        std::vector<bool> dead;
        bool lockLast;
        int expected; // index into the enemies, -1 for none
    };
    // The reach is 3 in each case. Where an enemy stands at 9, it keeps two alive, since a lone
    // survivor is returned at any distance when lockLast is set. In the full 3D case the enemy at
    // (0, 2.5, 2.5) is 2.5 away on the ground but sqrt(12.5), about 3.54, in space, so it is out
    // of reach.
    const Case cases[] = {
        {"nearest within reach", {{0, 0, 2.5f}, {0, 0, 1}, {0, 0, 5}}, {false, false, false}, true, 1},
        {"none within reach", {{0, 0, 4}, {0, 0, 5}}, {false, false}, true, -1},
        {"dead ones are skipped", {{0, 0, 1}, {0, 0, 2}, {0, 0, 9}}, {true, false, false}, true, 1},
        {"equal distance: the later one", {{2, 0, 0}, {-2, 0, 0}, {0, 0, 9}}, {false, false, false}, true, 1},
        {"reach is full 3D", {{0, 2.5f, 2.5f}, {0, 0, 9}}, {false, false}, true, -1},
        {"last enemy at any distance", {{0, 0, 1}, {0, 0, 30}}, {true, false}, true, 1},
        {"last-enemy rule off: reach holds", {{0, 0, 1}, {0, 0, 30}}, {true, false}, false, -1},
        {"all dead", {{0, 0, 1}}, {true}, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Room* r : mRooms)
            r->gameObject()->SetActive(false);
        std::vector<RolePlacement> placements;
        for (const Vector3& p : c.enemies)
            placements.push_back({p});
        Room* room = AddRoom(placements);
        room->InitRoom();
        std::vector<Role*> enemies = Roles(room, false);
        for (size_t i = 0; i < enemies.size(); ++i) {
            if (c.dead[i]) Kill(enemies[i]);
        }
        Role* got = room->GetNearestEnemy({0, 0, 0}, 3, c.lockLast);
        EXPECT_EQ(got, c.expected < 0 ? nullptr : enemies[c.expected]);
    }
}

TEST_F(MapTest, CheckLocksTheNearestEnemyElseTheFocusAndTheLastEnemyAnywhere) {
    Room* room = AddRoom({{{0, 0, 5}}, {{0, 0, 20}}});
    StartRun();
    mMap->ActiveFirst();
    EXPECT_EQ(mPlayer->TargetTrans.Get(), room->FocusTrans.Get()); // none within LockDistance 3
    std::vector<Role*> enemies = Roles(room, false);
    Kill(enemies[0]);
    // The frame lets the room check run again; with one enemy left it ignores LockDistance, so the
    // survivor is locked although its 20 m are far beyond 3.
    Engine::Get().Frame();
    EXPECT_EQ(mPlayer->TargetTrans.Get(), enemies[1]->transform()); // the last one, 20 m away
}

// A clear takes two steps: the death lowers mLeftEnemyCount at once, and the next room check sees
// zero and does the clearing. The win is reported through DelClear with the delay to wait, and the
// second half repeats the clear by three routes to show that the room is counted once.
TEST_F(MapTest, LastEnemyDeathCelebratesHostagesClearsOnceAndWinsTheSingleRoomLevel) {
    Room* room = AddRoom({{{0, 0, 2}}, {{1, 0, 2}, true}});
    StartRun();
    int clears = 0;
    float winDelay = -1;
    mMap->DelClear = [&](float d) {
        ++clears;
        winDelay = d;
    };
    mMap->ActiveFirst();
    Role* hostage = Roles(room, true)[0];
    EXPECT_FALSE(hostage->isGodLike);
    Kill(Roles(room, false)[0]);
    EXPECT_EQ(room->mLeftEnemyCount, 0);
    EXPECT_FALSE(room->mCleared); // cleared by the next check, not by the death itself
    Engine::Get().Frame();
    EXPECT_TRUE(room->mCleared);
    EXPECT_TRUE(hostage->isGodLike);
    EXPECT_TRUE(Logged("HostageLikeGod : True"));
    EXPECT_EQ(clears, 1);
    EXPECT_FLOAT_EQ(winDelay, 1); // one room: no RoomClearDelay before the win
    EXPECT_EQ(mMap->LeftRoomCount, 0);

    // Reported again by its exit marker and checked again: nothing counts twice.
    room->ExitTrigger->gameObject()->SetActive(true);
    room->ExitTrigger->onTriggerEnter(mPlayer->gameObject());
    room->CheckRoom();
    mMap->ActiveFirst();
    Seconds(1);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(mMap->LeftRoomCount, 0);
}

// There are three rooms, so LeftRoomCount falls from 3 to 2 with the first clear. Were the exit
// marker to count the same room again, it would fall to 1 and the map could move on past the
// second room.
TEST_F(MapTest, ARoomClearedByItsCheckAndThenByItsExitDoesNotSkipTheNextRoom) {
    Room* first = AddRoom({});
    Room* second = AddRoom({{{0, 0, 2}}});
    AddRoom({{{0, 0, 2}}});
    StartRun();
    int wins = 0;
    mMap->DelClear = [&](float) { ++wins; };
    mMap->ActiveFirst(); // an empty first room is cleared at once
    EXPECT_TRUE(first->mCleared);
    EXPECT_EQ(mMap->LeftRoomCount, 2);
    first->ExitTrigger->onTriggerEnter(mPlayer->gameObject());
    EXPECT_EQ(mMap->LeftRoomCount, 2);
    EXPECT_EQ(mMap->CurrentRoom(), first); // the cleared room stays in play until the lock
    // The change of rooms waits for a delay that 0.6 s covers; only then is the second room
    // current, with its entrance locked and its marker switched on.
    Seconds(0.6f);
    EXPECT_EQ(mMap->CurrentRoom(), second);
    EXPECT_TRUE(second->mLockEntrance);
    EXPECT_TRUE(second->EntranceTrigger->gameObject()->activeSelf());
    EXPECT_EQ(wins, 0);
}

TEST_F(MapTest, HostageDeathBeforeTheClearLosesTheLevel) {
    Room* room = AddRoom({{{0, 0, 2}}, {{1, 0, 2}, true}});
    StartRun();
    mMap->ActiveFirst();
    Kill(Roles(room, true)[0]);
    EXPECT_TRUE(mGame->mHostageDie);
    Seconds(0.6f);
    EXPECT_TRUE(mGame->IsGameOver());
}

TEST_F(MapTest, NoClearWhileTheGameIsOverUntilTheRevive) {
    Room* room = AddRoom({{{0, 0, 2}}});
    StartRun();
    mMap->ActiveFirst();
    // The player dies before the last enemy, so the enemy count reaches zero while the game is
    // already over, and the checks of the next second must hold the clear back.
    mPlayer->Die();
    Kill(Roles(room, false)[0]);
    Seconds(1);
    EXPECT_FALSE(room->mCleared);
    mPlayer->Reborn(); // the revive's check clears the empty room at once
    EXPECT_TRUE(room->mCleared);
}

TEST_F(MapTest, EnemiesWakeOneByOneAndNotAfterTheRunIsOver) {
    struct Case {
        const char* name;
        bool dieAtOnce;
        int awakeAfterASecond;
    };
    for (const Case& c : {Case{"play on", false, 3}, Case{"death during the wake", true, 1}}) {
        SCOPED_TRACE(c.name);
        for (Room* r : mRooms)
            r->gameObject()->SetActive(false);
        Room* room = AddRoom({{{0, 0, 4}}, {{1, 0, 4}}, {{2, 0, 4}}});
        room->InitRoom();
        // mGame is empty until the first StartRun, and later rounds keep the same game, so the
        // game-over flag is put back by hand before the room is activated.
        if (!mGame) StartRun();
        mGame->mIsGameOver = false;
        // Activation wakes the first enemy within the call and the others later, one after
        // another. A game over right after it must stop the rest: 1 awake instead of 3.
        room->ActiveRoom(false);
        std::vector<Role*> enemies = Roles(room, false);
        EXPECT_TRUE(enemies[0]->IsAvailable());
        EXPECT_FALSE(enemies[1]->IsAvailable());
        if (c.dieAtOnce) mGame->GameOver();
        Seconds(1);
        int awake = 0;
        for (Role* e : enemies)
            awake += e->IsAvailable() ? 1 : 0;
        EXPECT_EQ(awake, c.awakeAfterASecond);
    }
}

TEST_F(MapTest, ReviveWakesTheRoomTwoSecondsLaterUnlessTheRunIsOverAgain) {
    for (bool secondDeath : {false, true}) {
        SCOPED_TRACE(secondDeath ? "second death" : "revived");
        for (Room* r : mRooms)
            r->gameObject()->SetActive(false);
        Room* room = AddRoom({{{0, 0, 4}}, {{1, 0, 4}}});
        room->InitRoom();
        if (!mGame) StartRun();
        // Setting the current room directly skips ActiveFirst, which would have woken the enemies,
        // so that only the revive can wake them.
        mMap->mCurrentRoom = room; // a room whose enemies are asleep
        mGame->GameLose(0);
        mPlayer->Reborn();
        Seconds(1);
        EXPECT_FALSE(Roles(room, false)[0]->IsAvailable());
        // This is one second into the two-second wait, so the pending wake has to notice the new
        // game over when it comes due.
        if (secondDeath) mGame->GameOver();
        Seconds(1.2f);
        EXPECT_EQ(Roles(room, false)[1]->IsAvailable(), !secondDeath);
    }
}

TEST_F(MapTest, ActiveRoomEntersOnce) {
    Room* room = AddRoom({{{0, 0, 4}}, {{1, 0, 4}}});
    StartRun();
    mMap->ActiveFirst();
    Seconds(1);
    EXPECT_TRUE(room->HasEntered());
    EXPECT_FALSE(room->EntranceTrigger->IsEnabled);
    for (Role* e : Roles(room, false))
        e->mDraggable = false; // frozen in place, as by a loss
    // The room has already been entered, so this call must leave the roles as they are; a second
    // wake would make them available again and show up in the checks below.
    room->ActiveRoom(true);
    Seconds(1);
    for (Role* e : Roles(room, false))
        EXPECT_FALSE(e->IsAvailable());
}

TEST_F(MapTest, KickAroundReachesRolesOnTheGroundPlaneAndUnkickedPropsInSpace) {
    // Roles are measured on the x-z plane with the radius included, props in space with the radius
    // left out. The first role is 5 up but exactly 2 away on the ground, so it is kicked; the prop
    // named high is only 0.5 away on the ground but sqrt(9.25), about 3.04, in space, so it is
    // not.
    Room* room = AddRoom({{{0, 5, 2}}, {{0, 0, 2.01f}}, {{2, 0, 0}, true}, {{0, 0, 9}}});
    auto addProp = [&](Vector3 pos) {
        GameObject* go = GameObject::Create("Prop");
        go->transform()->SetParent(room->transform(), false);
        go->transform()->SetPosition(pos);
        return go->AddComponent<CountingProp>();
    };
    CountingProp* near = addProp({0, 1, 1});
    CountingProp* onEdge = addProp({0, 0, 2});  // exactly at the radius: out for props
    CountingProp* high = addProp({0, 3, 0.5f}); // near on the ground, out in space
    CountingProp* far = addProp({0, 0, 3});
    GameObject* bombGo = GameObject::Create("Bomb");
    bombGo->transform()->SetParent(room->transform(), false);
    CountingProp* bomb = bombGo->AddComponent<CountingProp>();
    StartRun();
    mMap->ActiveFirst();
    Seconds(1);
    Roles(room, false)[2]->RoleHp = 0; // not available: never kicked
    Roles(room, false)[2]->transform()->SetPosition({0, 0, 1});

    mMap->KickAround(bombGo->transform(), 2);
    std::vector<Role*> enemies = Roles(room, false);
    EXPECT_EQ(static_cast<CountingRole*>(enemies[0])->kicks, 1); // 5 m up, heights ignored
    EXPECT_EQ(static_cast<CountingRole*>(enemies[1])->kicks, 0); // 2.01 m away
    EXPECT_EQ(static_cast<CountingRole*>(enemies[2])->kicks, 0);
    EXPECT_EQ(static_cast<CountingRole*>(Roles(room, true)[0])->kicks, 1); // exactly 2: in for roles
    EXPECT_EQ(near->kicks, 1);
    EXPECT_EQ(onEdge->kicks, 0);
    EXPECT_EQ(high->kicks, 0);
    EXPECT_EQ(far->kicks, 0);
    EXPECT_EQ(bomb->kicks, 0); // not itself

    mMap->KickAround(bombGo->transform(), 2); // a kicked prop is not kicked again
    EXPECT_EQ(near->kicks, 1);
}

TEST_F(MapTest, ContentErrorsNameTheObjectAndTheField) {
    EXPECT_NE(mMap->ContentError().find("no active room"), std::string::npos);
    Room* room = AddRoom({});
    EXPECT_EQ(mMap->ContentError(), "");
    room->FocusTrans = nullptr;
    EXPECT_EQ(mMap->ContentError(), "object 'Map/Room1', field 'FocusTrans': the room needs it set");
    room->EntranceTrigger = nullptr;
    EXPECT_NE(mMap->ContentError().find("field 'EntranceTrigger'"), std::string::npos);
    GameObject::Create("Loose")->transform()->SetParent(mMapGo->transform(), false);
    // No active room is left after this, yet the text must name the stray child rather than stop
    // at the missing rooms.
    room->gameObject()->SetActive(false);
    EXPECT_NE(mMap->ContentError().find("'Map/Loose': a child of the map carries no Room"),
              std::string::npos);
}

TEST_F(MapTest, MissingOptionalReferencesAreSkipped) {
    Room* room = AddRoom({{{0, 0, 2}}});
    room->ExitTrigger = nullptr;
    mMap->KickAround(nullptr, 2);
    EXPECT_EQ(mMap->GetNearestEnemy({}, 10), nullptr); // no room in play before the map starts
    StartRun();
    mMap->ActiveFirst();
    mMap->KickAround(nullptr, 2);
    room->EnableEntrance(true); // no door, no anchor
    EXPECT_EQ(mMap->GetNearestEnemy({}, 10), Roles(room, false)[0]);
}

TEST_F(MapTest, TheWinDelayIsTwoOnABossLevel) {
    for (bool boss : {false, true}) {
        SCOPED_TRACE(boss ? "boss level" : "plain level");
        for (Room* r : mRooms)
            r->gameObject()->SetActive(false);
        // An empty room clears inside ActiveFirst, so DelClear has delivered the delay by the time
        // the call returns and no frames are needed.
        AddRoom({});
        if (!mGame) StartRun();
        mMap->InitMap();
        mMap->mIsBossLevel = boss;
        float delay = 0;
        mMap->DelClear = [&](float d) { delay = d; };
        mMap->ActiveFirst();
        EXPECT_FLOAT_EQ(delay, boss ? 2 : 1);
    }
}

TEST_F(MapTest, TheLastEnemyDyingInBulletTimeClearsTheRoomOnlyOnceBulletTimeHasEnded) {
    Room* room = AddRoom({{{0, 0, 2}}});
    StartRun();
    mMap->ActiveFirst();
    mBT->EnterBT(false);
    ASSERT_TRUE(mPlayer->IsInBT());
    Kill(Roles(room, false)[0]);
    bool clearedInBT = false;
    for (int frame = 0; frame < 30 * 10 && !room->mCleared; ++frame) {
        Engine::Get().Frame();
        // The flag is kept once set. The loop ends with the frame that clears the room, so this
        // records whether bullet time was still on in that very frame.
        clearedInBT = clearedInBT || (room->mCleared && mPlayer->IsInBT());
    }
    EXPECT_FALSE(clearedInBT);
    EXPECT_TRUE(room->mCleared);
    EXPECT_FALSE(mPlayer->IsInBT());
}
