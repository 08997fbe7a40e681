#include <gtest/gtest.h>

#include "platform/tween/Tween.h"
#include "player/Hook.h"
#include "player/PlayerWorld.h"

class PlayerFaultTest : public PlayerWorld {
protected:
    void Tap() { Input::ScriptTap(Time::frameCount, {270, 480}, 2); }
};

TEST_F(PlayerFaultTest, ChangeSkinCyclesTheOwnedSkinsAndKeepsTheIdWithNone) {
    ASSERT_TRUE(SpawnPlayer());
    PlayerData* data = PlayerData::Instance();
    data->UnlockedRoleIDs = {0, 3, 5};
    data->CurrentRoleID = 0;
    std::vector<int> worn;
    for (int i = 0; i < 4; ++i) {
        player->ChangeSkin();
        worn.push_back(data->CurrentRoleID);
    }
    EXPECT_EQ(worn, (std::vector<int>{3, 5, 0, 3}));
    EXPECT_EQ(player->mHandsGo->name.rfind("Hands_03", 0), 0u);
    EXPECT_TRUE(player->RoleContainer->GetChild(3)->gameObject()->activeSelf());
    EXPECT_FALSE(player->RoleContainer->GetChild(0)->gameObject()->activeSelf());

    data->UnlockedRoleIDs.clear();
    player->ChangeSkin();
    EXPECT_EQ(data->CurrentRoleID, 3);
}

// Changing skin while an item hangs on the hook lets go of it whole: solid, opaque, free, and
// the player is ready to act; the old hands are gone.
TEST_F(PlayerFaultTest, ShowCurrentRoleWhileHoldingDropsTheItem) {
    ASSERT_TRUE(SpawnPlayer());
    NormalKickable* item = Prop({0, 1.6f, 5}, true);
    Tap();
    ASSERT_GE(FramesUntil([&] { return player->mIsHolding; }), 0);
    Ref<GameObject> oldHands = player->mHandsGo;
    PlayerData::Instance()->CurrentRoleID = 2;
    player->ShowCurrentRole();
    Frames(20);
    EXPECT_FALSE(oldHands);
    EXPECT_TRUE(player->mHook);
    EXPECT_FALSE(player->mIsHolding || player->mIsGrabing || player->IsActing());
    EXPECT_EQ(item->transform()->parent(), nullptr);
    EXPECT_TRUE(item->GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(item->Body()->isKinematic());
    EXPECT_NEAR(item->GetComponent<MeshRenderer>()->material()->GetFloat("_Alpha"), 1, 1e-3f);
}

// Tweens on a destroyed unit never complete: losing the unit mid-pull, or the hands while the
// line is out, ends the grab and brings the line home.
TEST_F(PlayerFaultTest, AUnitOrHookDestroyedMidGrabNeverLeavesThePlayerActing) {
    for (bool loseHands : {false, true}) {
        SCOPED_TRACE(loseHands);
        ASSERT_TRUE(SpawnPlayer());
        NormalKickable* crate = Prop({0, 1.6f, 8});
        Tap();
        ASSERT_GE(FramesUntil([&] { return player->mIsGrabing; }), 0);
        Frames(5);
        Object::Destroy(loseHands ? static_cast<Object*>(player->mHandsGo.Get()) : crate->gameObject());
        ASSERT_GE(FramesUntil([&] { return !player->IsActing(); }, 120), 0);
        EXPECT_FALSE(player->mIsGrabing || player->mIsHolding || player->mIsHookFollowing);
        if (!loseHands) {
            EXPECT_LT(Vector3::Distance(player->mHook->HookPos(), player->HandPos()), 0.2f);
        }
        Object::Destroy(player->gameObject());
        Frames(1);
    }
}

// A line speed of zero (or less) in the data falls back to 1 instead of never arriving, and a
// stored walking speed of zero keeps a floor, so trips between rooms still end.
TEST_F(PlayerFaultTest, NonPositiveSpeedsFallBack) {
    Settings::Instance()->SetFloat(SettingKey::Value_MoveSpeed, 0);
    ASSERT_TRUE(SpawnPlayer());
    EXPECT_FLOAT_EQ(player->MoveSpeed, PlayerController::kMinMoveSpeed);
    NormalKickable* crate = Prop({0, 1.6f, 5});
    player->GrabSpeed = 0;
    Tap();
    ASSERT_GE(FramesUntil([&] { return !crate->Body()->isKinematic() && player->mIsKicking; }, 200), 0);
}

// The yaw range is centred on the facing only once the arrival turn is done, and a press
// during the turn stops it so the drag is not overwritten.
TEST_F(PlayerFaultTest, TheArrivalTurnRecentresWhenDoneAndAPressStopsIt) {
    ASSERT_TRUE(SpawnPlayer());
    player->LookTo({5, 0, 0});
    Frames(2);
    EXPECT_NEAR(player->mRotateYOffset, 0, 1e-3f);
    Frames(15);
    EXPECT_NEAR(player->mRotateYOffset, 90, 0.5f);

    player->LookTo({0, 0, 5});
    Frames(3);
    Input::ScriptDrag(Time::frameCount, {270, 480}, {270, 480}, 20);
    Frames(2);
    const float heldAt = player->transform()->eulerAngles().y;
    Frames(15);
    EXPECT_NEAR(player->transform()->eulerAngles().y, heldAt, 0.5f);
    EXPECT_FALSE(Tween::IsTweening(player->transform()));
    EXPECT_NEAR(player->mRotateYOffset, PlayerController::NormalizeAngle(heldAt), 0.5f);
}

// Hits count down to death; death stops the player and reports once; a dead player takes no
// more hits (a late strike neither drives the hit points below 0 nor reports death again).
TEST_F(PlayerFaultTest, HitsCountDownToDeath) {
    ASSERT_TRUE(SpawnPlayer());
    int died = 0;
    player->DelDie = [&](float d) {
        EXPECT_EQ(d, 0);
        ++died;
    };
    player->PlayerHP = 2;
    player->Hit();
    EXPECT_EQ(died, 0);
    player->Hit();
    EXPECT_EQ(died, 1);
    player->Hit();
    EXPECT_EQ(died, 1);
    EXPECT_EQ(player->PlayerHP, 0);
    EXPECT_FALSE(player->IsActive());
    EXPECT_FALSE(player->MyCol()->enabled());
    player->Reborn();
    EXPECT_TRUE(player->IsActive());
    EXPECT_TRUE(player->MyCol()->enabled());
}
