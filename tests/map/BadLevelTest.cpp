#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "flow/FlowTest.h"
#include "flow/PlayerData.h"
#include "platform/core/Engine.h"
#include "support/ResourceOverlay.h"

// The game's resources with one broken level from the fixtures as the first level.
class BadLevelTest : public FlowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // The overlay must exist and its directory be set before the base SetUp() runs; teardown
        // goes in reverse, so the files outlast the engine.
        mOverlay = std::make_unique<ResourceOverlay>("map", std::vector<std::string>{GetParam()});
        mResourceDir = mOverlay->Dir();
        FlowTest::SetUp();
    }
    void TearDown() override {
        FlowTest::TearDown();
        mOverlay.reset();
    }
    std::unique_ptr<ResourceOverlay> mOverlay;
};

TEST_P(BadLevelTest, StopsTheRunWithAnErrorNamingFileObjectAndFieldAndLeavesTheSave) {
    const std::string level = GetParam();
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Launch"));
    Engine::Get().RunFrames(3);
    EXPECT_TRUE(Engine::Get().hasFatalError());
    EXPECT_EQ(Engine::Get().exitCode(), 1);
    const std::string expected = level == "BadFocus"      ? "field 'FocusTrans'"
                                 : level == "BadEntrance" ? "field 'EntranceTrigger'"
                                 : level == "DoorOutside" ? "object 'StrayDoor': a door outside any room"
                                                          : "no active room";
    const bool inRoom1 = level == "BadFocus" || level == "BadEntrance";
    bool named = false;
    for (const std::string& w : TakeWarnings()) {
        named = named ||
                (w.find("Prefabs/Levels/" + level) != std::string::npos &&
                 w.find(expected) != std::string::npos && (!inRoom1 || w.find("Room1") != std::string::npos));
    }
    EXPECT_TRUE(named) << "the error names the template, the object and the field";
    EXPECT_EQ(PlayerData::Instance()->CurrentLevel, 1);
    RelaunchWithRecords();
    EXPECT_EQ(PlayerData::Instance()->CurrentLevel, 1);
}

// Held as the game holds them, the launch's writes (its first-use records, the login count) are
// dropped when it stops on a content error: every failed launch finds the folder as it was.
TEST_P(BadLevelTest, ALaunchThatStopsOnAContentErrorWritesNothing) {
    mHoldWrites = true;
    for (int launch = 0; launch < 2; ++launch) {
        RelaunchWithRecords();
        ASSERT_TRUE(Engine::Get().LoadSceneNow("Launch"));
        Engine::Get().RunFrames(3);
        EXPECT_TRUE(Engine::Get().hasFatalError());
        Engine::Get().Shutdown();
        EXPECT_TRUE(std::filesystem::is_empty(mDataDir)) << "launch " << launch;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, BadLevelTest,
                         ::testing::Values("BadFocus", "BadEntrance", "NoRoom", "DoorOutside"));

// A launch that gets through writes what it held once its level is built, so a kill right after
// keeps it.
TEST_F(FlowTest, ALaunchThatGetsThroughWritesWhatItHeld) {
    mHoldWrites = true;
    RelaunchWithRecords();
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Launch"));
    Engine::Get().RunFrames(1);
    EXPECT_FALSE(std::filesystem::exists(mDataDir + "/Preferences.json"));
    Engine::Get().RunFrames(1);
    EXPECT_FALSE(Engine::Get().hasFatalError());
    EXPECT_TRUE(std::filesystem::exists(mDataDir + "/Preferences.json"));
    EXPECT_TRUE(std::filesystem::exists(mDataDir + "/SaveFile.json"));
}
