/*
 * Checks how player records and settings start, change and survive a relaunch, and how a launch
 * fails on bad data. ProgressTest runs on one fixture configuration and BadDataTest on a broken
 * one; both choose their resource directory before the base set-up. Tests that cross a relaunch
 * fetch the instance again, since the records are unloaded on the way.
 */
#include <gtest/gtest.h>

#include "flow/FlowTest.h"
#include "flow/InitLogic.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/storage/SaveFile.h"

class ProgressTest : public FlowTest {
protected:
    void SetUp() override {
        mResourceDir = FixtureDir() + "/flow";
        FlowTest::SetUp();
    }
};

TEST_F(ProgressTest, FirstLaunchStartsWithTheFirstDefaultSkin) {
    PlayerData* p = PlayerData::Instance();
    EXPECT_EQ(p->CurrentLevel, 1);
    EXPECT_EQ(p->CurrentRoleID, 3);
    EXPECT_EQ(p->UnlockedRoleIDs, std::vector<int>{3});
    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(p->SkinIDList, (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(p->UnlockProgress, 0);
    EXPECT_TRUE(SaveFile::KeyExists("PlayerData"));
    EXPECT_FALSE(p->IsFemale());
}

// The display index is a position in SkinIDList and stays on the current offer, so asking twice
// gives 2 both times; the search moves on once that skin is owned. A fully owned list and an empty
// one both give -1.
TEST_F(ProgressTest, OfferSearchKeepsItsPlaceAndWraps) {
    PlayerData* p = PlayerData::Instance();
    p->SkinIDList = {0, 1, 2, 3};
    p->UnlockedRoleIDs = {0, 1};
    EXPECT_EQ(p->NextUnlockedRoleID(), 2);
    EXPECT_EQ(p->mSkinDisplayIndex, 2);
    EXPECT_EQ(p->NextUnlockedRoleID(), 2);
    p->GetNewRole(2);
    EXPECT_EQ(p->NextUnlockedRoleID(), 3);
    p->GetNewRole(3);
    EXPECT_EQ(p->NextUnlockedRoleID(), -1);

    // From index 3, skins 3 and 0 are owned, so the search wraps past the end and stops at index
    // 1.
    p->UnlockedRoleIDs = {0, 2, 3};
    p->mSkinDisplayIndex = 3;
    EXPECT_EQ(p->NextUnlockedRoleID(), 1);
    EXPECT_EQ(p->mSkinDisplayIndex, 1);
    p->SkinIDList.clear();
    EXPECT_EQ(p->NextUnlockedRoleID(), -1);
}

TEST_F(ProgressTest, ProgressCapsAndOwnedSkinsAreNotDuplicated) {
    PlayerData* p = PlayerData::Instance();
    p->UnlockProgress = 96;
    p->AddRoleProgress();
    EXPECT_EQ(p->UnlockProgress, 100);
    // Getting skin 3 again adds no second entry but still sets the progress back to 0.
    p->GetNewRole(3);
    EXPECT_EQ(p->UnlockedRoleIDs, std::vector<int>{3});
    EXPECT_EQ(p->UnlockProgress, 0);
    p->GetNewRole(4);
    EXPECT_TRUE(p->IsFemale());
}

TEST_F(ProgressTest, ANewBuildRestoresTheOfferOrderButKeepsProgress) {
    PlayerData* p = PlayerData::Instance();
    p->GetNewRole(1);
    p->SkinIDList = {4, 4};
    p->AddLevel();
    std::string build = Application::buildGUID();
    RelaunchWithRecords();
    EXPECT_EQ(PlayerData::Instance()->SkinIDList, (std::vector<int>{4, 4})); // same build: as saved
    // A changed build id brings back the default order 3, 1, 4 in place of the saved 4, 4, while
    // the level, current skin and unlocked skins carry over.
    Application::SetBuildGUID(build + "-next");
    RelaunchWithRecords();
    p = PlayerData::Instance();
    EXPECT_EQ(p->SkinIDList, (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(p->CurrentLevel, 2);
    EXPECT_EQ(p->CurrentRoleID, 1);
    EXPECT_EQ(p->UnlockedRoleIDs, (std::vector<int>{3, 1}));
    // The id is set through a static call, so the test puts it back for those that follow.
    Application::SetBuildGUID(build);
}

TEST_F(ProgressTest, SettingsDefaultsPersistAndKindsAreIndependent) {
    Settings* s = Settings::Instance();
    EXPECT_TRUE(s->GetBool(SettingKey::Toggle_Sound));
    EXPECT_TRUE(s->GetBool(SettingKey::Toggle_Vibrate));
    EXPECT_FLOAT_EQ(s->GetFloat(SettingKey::Value_MoveSpeed), 8);
    // The toggle reads true as a bool but 0 as an integer: a key's value of one kind does not show
    // through another.
    EXPECT_EQ(s->GetInt(SettingKey::Toggle_Sound), 0);
    s->SetBool(SettingKey::Toggle_Sound, false);
    s->SetFloat(SettingKey::Value_MoveSpeed, 5);
    EXPECT_FLOAT_EQ(s->GetFloat(SettingKey::Toggle_Sound), 0);
    RelaunchWithRecords();
    EXPECT_FALSE(Settings::Instance()->GetBool(SettingKey::Toggle_Sound));
    EXPECT_FLOAT_EQ(Settings::Instance()->GetFloat(SettingKey::Value_MoveSpeed), 5);
    std::string build = Application::buildGUID();
    Application::SetBuildGUID(build + "-next");
    RelaunchWithRecords();
    // A new build resets the move speed from 5 to 8 but keeps the sound switched off.
    EXPECT_FLOAT_EQ(Settings::Instance()->GetFloat(SettingKey::Value_MoveSpeed), 8);
    EXPECT_FALSE(Settings::Instance()->GetBool(SettingKey::Toggle_Sound));
    Application::SetBuildGUID(build);
}

TEST_F(ProgressTest, RemoteSkinListKeepsTheNumbersInOrder) {
    EXPECT_EQ(InitLogic::ParseIdList("3,x,1,1"), (std::vector<int>{3, 1, 1}));
    EXPECT_EQ(InitLogic::ParseIdList(""), std::vector<int>{});
    EXPECT_EQ(InitLogic::ParseIdList("a,,b"), std::vector<int>{});
    // 99999999999 does not fit a 32-bit int and is dropped rather than clamped; the negative
    // number is kept.
    EXPECT_EQ(InitLogic::ParseIdList("7,99999999999,-2"), (std::vector<int>{7, -2}));
}

class BadDataTest : public FlowTest {
protected:
    void SetUp() override {
        mResourceDir = FixtureDir() + "/badconfig";
        FlowTest::SetUp();
    }
};

// The scene load itself succeeds; the fatal error is there by the third frame, with no save file
// left behind.
TEST_F(BadDataTest, ABrokenConfigurationStopsTheLaunchWithoutWritingTheSave) {
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Launch"));
    Engine::Get().RunFrames(3);
    EXPECT_TRUE(Engine::Get().hasFatalError());
    EXPECT_EQ(Engine::Get().exitCode(), 1);
    EXPECT_TRUE(Logged("GameConfig.json, object 'GameConfig', field 'PlayerHP': expected an integer"));
    EXPECT_FALSE(SaveFile::FileExists());
}

// Unlike the bad value above, a dangling reference makes the load itself return false.
TEST_F(BadDataTest, ADanglingReferenceInASceneIsAnError) {
    EXPECT_FALSE(Engine::Get().LoadSceneNow("Game"));
    EXPECT_TRUE(Logged("Game.json, object 'Game', field 'Player': reference 'Nobody' names no object"));
    EXPECT_EQ(Engine::Get().exitCode(), 1);
}
