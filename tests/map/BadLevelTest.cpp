/*
 * Runs the game with a deliberately broken level and checks that it stops with exit code 1 and a
 * helpful error. Each parameter names a fixture level, which an overlay puts among the game's
 * resources before the engine starts. The saved level number is then read both before and after a
 * relaunch.
 */
#include <gtest/gtest.h>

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
                                                          : "no active room";
    bool named = false;
    for (const std::string& w : TakeWarnings()) {
        // One single warning must hold all the parts. NoRoom has no room to name, so "Room1" is
        // not asked of it.
        named = named || (w.find("Prefabs/Levels/" + level) != std::string::npos &&
                          w.find(expected) != std::string::npos &&
                          (level == "NoRoom" || w.find("Room1") != std::string::npos));
    }
    EXPECT_TRUE(named) << "the error names the template, the object and the field";
    EXPECT_EQ(PlayerData::Instance()->CurrentLevel, 1);
    RelaunchWithRecords();
    EXPECT_EQ(PlayerData::Instance()->CurrentLevel, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, BadLevelTest, ::testing::Values("BadFocus", "BadEntrance", "NoRoom"));
