/*
 * Builds a throwaway resource folder on disk for tests that need their own levels, and deletes it
 * when the object goes out of scope. The folder must outlive its use, so the overlay has to stay
 * alive as long as an engine reads from Dir().
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "support/TestEngine.h"

// The game's resources with the level list replaced by fixture levels: a temporary folder that
// links everything of resources/ but GameConfig.json and Prefabs/Levels, copies the levels given
// from tests/fixtures/<pFixtureFolder>/Levels and lists them as the guide levels.
class ResourceOverlay {
public:
    // pLevels must not be empty, because its first entry becomes part of the folder name.
    ResourceOverlay(const std::string& pFixtureFolder, const std::vector<std::string>& pLevels) {
        namespace fs = std::filesystem;
        mDir = fs::temp_directory_path() / ("kl-overlay-" + pFixtureFolder + "-" + pLevels.front() + "-" +
                                            std::to_string(std::hash<std::string>{}(TestName())));
        // Clears what an interrupted run may have left; linking or copying onto an existing entry
        // would throw.
        fs::remove_all(mDir);
        fs::create_directories(mDir / "Prefabs" / "Levels");
        const fs::path game = GameResourceDir();
        for (const auto& e : fs::directory_iterator(game)) {
            const std::string name = e.path().filename().string();
            if (name != "Prefabs" && name != "GameConfig.json") fs::create_symlink(e.path(), mDir / name);
        }
        // Prefabs is a real folder here, not a link, so that Levels can be replaced while its
        // other entries are still linked.
        for (const auto& e : fs::directory_iterator(game / "Prefabs")) {
            if (e.path().filename() != "Levels")
                fs::create_symlink(e.path(), mDir / "Prefabs" / e.path().filename());
        }
        Json config = *ReadJsonFile((game / "GameConfig.json").string());
        // Only the level list is replaced, in the order given; the rest of the game's
        // configuration stays.
        config["LevelGuides"] = Json::array();
        for (const std::string& level : pLevels) {
            fs::copy_file(fs::path(FixtureDir()) / pFixtureFolder / "Levels" / (level + ".json"),
                          mDir / "Prefabs" / "Levels" / (level + ".json"));
            config["LevelGuides"].push_back(level);
        }
        std::ofstream(mDir / "GameConfig.json") << config.dump();
    }
    // Links are removed without being followed, so the game's own resources stay in place.
    ~ResourceOverlay() { std::filesystem::remove_all(mDir); }
    std::string Dir() const { return mDir.string(); }

private:
    static std::string TestName() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // There is no current test outside a running one, and the name is then empty.
        return info ? std::string(info->test_suite_name()) + info->name() : "";
    }
    std::filesystem::path mDir;
};
