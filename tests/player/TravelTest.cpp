#include <cmath>
#include <gtest/gtest.h>

#include "objects/Door.h"
#include "objects/Transbeam.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "player/Hook.h"
#include "player/PlayerWorld.h"

class TravelTest : public PlayerWorld {
protected:
    Door* MakeDoor(const Vector3& at) {
        GameObject* go = GameObject::Create("Door");
        go->layer = 12;
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale({1.2f, 2, 0.15f});
        go->AddComponent<BoxCollider>();
        go->AddComponent<Rigidbody>();
        auto* obstacle = go->AddComponent<NavMeshObstacle>();
        obstacle->carving = true;
        return go->AddComponent<Door>();
    }
    // An active anchor whose aim ring hangs at `ring`.
    Transbeam* Anchor(const Vector3& ring, const Vector3& start, const Vector3& end) {
        GameObject* go = GameObject::Create("Anchor");
        auto* beam = go->AddComponent<Transbeam>();
        beam->StartPos = start;
        beam->EndPos = end;
        beam->Active();
        GameObject* r = GameObject::Create("Ring", go->transform());
        r->layer = 13;
        r->transform()->SetPosition(ring);
        r->transform()->SetLocalScale({0.6f, 0.6f, 0.2f});
        r->AddComponent<BoxCollider>();
        return beam;
    }
    void Tap() { Input::ScriptTap(Time::frameCount, {270, 480}, 2); }
};

// The player stops 2 m short of a door, kicks it, walks on through and arrives once; a door
// already kicked (by a bomb, say) is walked past instead of blocking the walk forever.
TEST_F(TravelTest, ToNextKicksTheDoorOnTheWayAndArrivesOnceAtTheEntrance) {
    for (bool alreadyKicked : {false, true}) {
        SCOPED_TRACE(alreadyKicked);
        ASSERT_TRUE(SpawnPlayer());
        Transform* entrance = Entrance({0, 0, 8});
        Door* door = MakeDoor({0, 1, 8.6f});
        if (alreadyKicked) door->Kicked(entrance);
        int arrived = 0;
        Vector3 arrivedAt;
        player->ToNext(entrance, door, [&] {
            ++arrived;
            arrivedAt = player->transform()->position();
        });
        EXPECT_TRUE(player->IsActing());
        Frames(10); // walking the mesh, not jumping there
        EXPECT_GT(player->transform()->position().z, 0.3f);
        EXPECT_LT(player->transform()->position().z, 5.5f);
        if (!alreadyKicked) {
            ASSERT_GE(FramesUntil([&] { return player->mIsKicking; }), 0);
            EXPECT_NEAR(player->transform()->position().z, 6, 0.35f);
            EXPECT_EQ(arrived, 0);
            ASSERT_GE(FramesUntil([&] { return door->HasBeenKicked(); }), 0);
        }
        ASSERT_GE(FramesUntil([&] { return arrived > 0; }), 0);
        Frames(30);
        EXPECT_EQ(arrived, 1);
        EXPECT_NEAR(arrivedAt.z, 8, 0.35f);
        EXPECT_FALSE(player->mIsToNext);
        EXPECT_FALSE(player->mNextDoor);
        EXPECT_NEAR(player->mCamTrans->localEulerAngles().x, 17, 0.5f); // the walk's downward look stays
        Object::Destroy(player->gameObject());
        Object::Destroy(door->gameObject());
        Frames(1);
    }
}

// The swing lands exactly on the anchor's end point, wherever the line hooked; with a hook that
// cannot fly by itself the player has to aim at the anchor first, and the room hears of the
// arrival only then. An anchor nobody asked for takes the player nowhere.
TEST_F(TravelTest, ASwingLandsOnTheAnchorsEndPoint) {
    for (bool flyable : {false, true}) {
        SCOPED_TRACE(flyable);
        ASSERT_TRUE(SpawnPlayer());
        player->mHook->Flyable = flyable;
        const Vector3 end{0.4f, 0, 12};
        // Hung 12 degrees above the eye, where the view lifts to on the way to the swing start.
        Transbeam* beam = Anchor({0.2f, 1.6f + 5 * std::tan(12 * 3.14159265f / 180), 6}, {0, 0, 1}, end);
        Tap();
        Frames(4);
        EXPECT_FALSE(player->IsActing()); // no swing pending: the anchor is ignored

        int arrived = 0;
        Vector3 landedAt;
        player->ToSwingPos(beam->StartPos, beam->EndPos, [&] {
            ++arrived;
            landedAt = player->transform()->position();
        });
        if (!flyable) {
            ASSERT_GE(FramesUntil([&] { return !player->IsActing(); }), 0);
            Frames(15); // the turn towards the landing point
            EXPECT_EQ(arrived, 0);
            Tap();
            ASSERT_GE(FramesUntil([&] { return player->mIsGrabing; }, 10), 0);
        }
        ASSERT_GE(FramesUntil([&] { return player->mIsSwinging; }), 0);
        ASSERT_GE(FramesUntil([&] { return arrived > 0; }), 0);
        EXPECT_LT(Vector3::Distance(landedAt, end), 1e-3f);
        Frames(20);
        EXPECT_EQ(arrived, 1);
        EXPECT_FALSE(player->IsActing());
        Object::Destroy(player->gameObject());
        Object::Destroy(beam->gameObject());
        Frames(1);
    }
}

// A kick that ends on the way (a crate kicked as the walk began) leaves the door for its own
// kick; only the door's kick opens the way on.
TEST_F(TravelTest, AKickEndingOnTheWayKeepsTheDoorForItsOwnKick) {
    ASSERT_TRUE(SpawnPlayer());
    Prop({0, 1.6f, 0.8f});
    Door* door = MakeDoor({0, 1, 8.6f});
    Tap();
    ASSERT_GE(FramesUntil([&] { return player->mIsKicking; }), 0);
    int arrived = 0;
    player->ToNext(Entrance({0, 0, 8}), door, [&] { ++arrived; });
    ASSERT_GE(FramesUntil([&] { return !player->mIsKicking; }), 0);
    EXPECT_TRUE(player->mNextDoor);
    EXPECT_FALSE(door->HasBeenKicked());
    ASSERT_GE(FramesUntil([&] { return arrived > 0; }), 0);
    EXPECT_TRUE(door->HasBeenKicked());
}

// A destination the navigation mesh cannot reach puts the player there, so the trip still ends.
TEST_F(TravelTest, AnUnreachableEntranceStillEndsTheTrip) {
    ASSERT_TRUE(SpawnPlayer());
    int arrived = 0;
    player->ToNext(Entrance({0, 0, 80}), nullptr, [&] { ++arrived; });
    ASSERT_GE(FramesUntil([&] { return arrived > 0; }, 30), 0);
    EXPECT_FALSE(player->IsActing());
}
