#include <gtest/gtest.h>

#include "flow/ConstInt.h"
#include "objects/Door.h"
#include "player/PlayerWorld.h"

class AimTest : public PlayerWorld {};

TEST(PlayerAngles, AYawIsReadNextToTheRangeCentre) {
    struct Case {
        float angle, offset, expected;
    };
    for (const Case& c : {Case{350, 0, -10}, Case{10, 0, 10}, Case{-170, 90, 190}, Case{190, -90, -170},
                          Case{180, 0, 180}, Case{-180, 0, -180}}) {
        SCOPED_TRACE(c.angle);
        EXPECT_FLOAT_EQ(PlayerController::CheckAngle(c.angle, c.offset), c.expected);
    }
    EXPECT_FLOAT_EQ(PlayerController::NormalizeAngle(350), -10);
    EXPECT_FLOAT_EQ(PlayerController::NormalizeAngle(-190), 170);
}

// A body facing 350 degrees reads -10, so a small drag right turns it a little, not by 360.
TEST_F(AimTest, ASmallDragFromThreeFiftyTurnsALittle) {
    ASSERT_TRUE(SpawnPlayer());
    player->transform()->SetLocalEulerAngles({0, 350, 0});
    Drag({YawPixels(4), 0});
    Frames(10);
    EXPECT_NEAR(PlayerController::NormalizeAngle(player->transform()->localEulerAngles().y), -6, 0.3f);
}

// The drag is absolute from the press; yaw stays in its range about the centre, and pitch never
// passes 89 degrees (a wider pitch range would flip the view).
TEST_F(AimTest, DragTurnsWithinTheRangesAndPitchStopsShortOfStraightDown) {
    ASSERT_TRUE(SpawnPlayer());
    player->VRange = {-100, 100};
    struct Case {
        Vector2 drag;
        float yaw, pitch;
    };
    for (const Case& c :
         {Case{{100, 0}, 15, 0}, Case{{0, -250}, 0, 15}, Case{{0, 300}, 0, -18}, Case{{5000, 0}, 100, 0},
          Case{{-5000, 0}, -100, 0}, Case{{0, -3000}, 0, 89}, Case{{0, 3000}, 0, -89}}) {
        SCOPED_TRACE(c.drag.x + c.drag.y);
        player->transform()->SetLocalEulerAngles({0, 0, 0});
        player->mCamTrans->SetLocalEulerAngles({0, 0, 0});
        Drag(c.drag);
        Frames(10);
        EXPECT_NEAR(PlayerController::NormalizeAngle(player->transform()->localEulerAngles().y), c.yaw, 0.3f);
        EXPECT_NEAR(PlayerController::NormalizeAngle(player->mCamTrans->localEulerAngles().x), c.pitch, 0.3f);
    }
}

// While something hangs on the hook the tutorial pointers get no lock-on events.
TEST_F(AimTest, LockOnIsRaisedEveryAimStepUnlessSomethingIsHeld) {
    ASSERT_TRUE(SpawnPlayer());
    NormalKickable* item = Prop({0, 1.6f, 5}, true);
    std::vector<KickableUnit*> seen;
    player->DelLockOn.Subscribe([&](KickableUnit* u) { seen.push_back(u); });
    Drag({0, 0}, 4);
    Frames(2);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), item);
    ASSERT_GE(FramesUntil([&] { return player->mIsHolding; }), 0);
    seen.clear();
    Drag({YawPixels(-30), 0}, 4);
    Frames(3);
    EXPECT_TRUE(seen.empty());
}

// The shipped template aims at roles, props and anchors; a trip to the next room or to a swing
// drops an aim in progress.
TEST_F(AimTest, TheTemplateAimsAtEveryTargetAndTripsDropTheAim) {
    ASSERT_TRUE(SpawnPlayer());
    EXPECT_EQ(player->GrabMask, (1u << 8) | (1u << 9) | (1u << 10) | (1u << 12) | (1u << 13));
    for (bool swing : {false, true}) {
        SCOPED_TRACE(swing);
        Input::PointerDown({270, 480});
        Frames(3);
        ASSERT_TRUE(player->IsAiming());
        if (swing) {
            player->ToSwingPos({0, 0, 2}, {0, 0, 6}, [] {});
        } else {
            player->ToNext(Entrance({0, 0, 2}), nullptr, [] {});
        }
        EXPECT_FALSE(player->IsAiming());
        Input::PointerUp({270, 480});
        ASSERT_GE(FramesUntil([&] { return !player->IsActing(); }), 0);
    }
}

// Level geometry stops the aim: a crate behind a wall or behind a closed door cannot be locked
// (and so not pulled through), while the door itself, in view, still can.
TEST_F(AimTest, WallsAndClosedDoorsBlockTheAimAndADoorInViewIsAimedAt) {
    ASSERT_TRUE(SpawnPlayer());
    const float eye = player->mCamTrans.Get()->position().y;
    NormalKickable* crate = Prop({0, eye, 6});
    GameObject* wall = Floor({0, 1.5f, 3}, {3, 3, 0.2f});
    wall->layer = ConstInt::LAYER_MAP_UNWALKABLE;
    GameObject* door = Object::Instantiate(Resources::Load<Prefab>("Prefabs/Props/Door"), Vector3{0, 1.1f, 3},
                                           Quaternion::identity());
    ASSERT_TRUE(door);
    KickableUnit* seen = nullptr;
    player->DelLockOn.Subscribe([&](KickableUnit* u) { seen = u; });
    struct Case {
        const char* what;
        bool wall, door;
        KickableUnit* locked;
    };
    for (const Case& c : {Case{"open view", false, false, crate}, Case{"wall", true, false, nullptr},
                          Case{"closed door", false, true, door->GetComponent<Door>()}}) {
        SCOPED_TRACE(c.what);
        wall->SetActive(c.wall);
        door->SetActive(c.door);
        Frames(1);
        Input::PointerDown({270, 480});
        Frames(3);
        EXPECT_EQ(seen, c.locked);
        EXPECT_EQ(player->mHitUnit.Get(), c.locked);
        player->mHitUnit = nullptr; // no grab on the release
        Input::PointerUp({270, 480});
        Frames(2);
    }
}
