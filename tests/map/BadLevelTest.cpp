#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "flow/FlowTest.h"
#include "flow/PlayerData.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"

namespace fs = std::filesystem;

// The game's resources with the level list replaced by one broken level from the fixtures.
class BadLevelTest : public FlowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        mOverlay =
            fs::temp_directory_path() / ("kl-badlevel-" + std::string(GetParam()) + "-" +
                                         std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::remove_all(mOverlay);
        fs::create_directories(mOverlay / "Prefabs" / "Levels");
        const fs::path game = GameResourceDir();
        for (const auto& e : fs::directory_iterator(game)) {
            const std::string name = e.path().filename().string();
            if (name != "Prefabs" && name != "GameConfig.json") fs::create_symlink(e.path(), mOverlay / name);
        }
        for (const auto& e : fs::directory_iterator(game / "Prefabs")) {
            if (e.path().filename() != "Levels")
                fs::create_symlink(e.path(), mOverlay / "Prefabs" / e.path().filename());
        }
        const std::string level = GetParam();
        fs::copy_file(fs::path(FixtureDir()) / "map" / "Levels" / (level + ".json"),
                      mOverlay / "Prefabs" / "Levels" / (level + ".json"));
        Json config = *ReadJsonFile((game / "GameConfig.json").string());
        config["LevelGuides"] = Json::array({level});
        std::ofstream(mOverlay / "GameConfig.json") << config.dump();
        mResourceDir = mOverlay.string();
        FlowTest::SetUp();
    }
    void TearDown() override {
        FlowTest::TearDown();
        fs::remove_all(mOverlay);
    }
    fs::path mOverlay;
};

TEST_P(BadLevelTest, StopsTheRunWithAnErrorNamingFileObjectAndFieldAndLeavesTheSave) {
    const std::string level = GetParam();
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Launch"));
    Engine::Get().RunFrames(3);
    EXPECT_TRUE(Engine::Get().hasFatalError());
    EXPECT_EQ(Engine::Get().exitCode(), 1);
    const std::string expected = level == "BadFocus"      ? "FocusTrans"
                                 : level == "BadEntrance" ? "EntranceTrigger"
                                                          : "no active room";
    bool named = false;
    for (const std::string& w : TakeWarnings()) {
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
