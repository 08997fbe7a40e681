/*
 * Checks that layer names and navigation roles come from the Layers.json of the current resources
 * folder. The fixture writes a small table into a folder of its own and starts the engine on it;
 * the test then switches the root to a folder without a table and back. Lookups follow the root in
 * force at the time of the call, with no relaunch in between.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/LayerMask.h"
#include "platform/core/Resources.h"
#include "support/TestEngine.h"

// Game layers and the navigation roles are data: a resources folder with its own table uses it.
class LayerTableTest : public EngineTest {
protected:
    void SetUp() override {
        mResourceDir =
            (std::filesystem::temp_directory_path() / ("kl-layers-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(mResourceDir);
        std::ofstream(mResourceDir + "/Layers.json") << R"({"layers": {"Floor": 20, "Wall": 21, "Bad": 40},
                   "navigation": {"walkable": "Floor", "blocking": "Wall"}})";
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(mResourceDir);
    }
};

TEST_F(LayerTableTest, TheFolderTableNamesLayersAndRoles) {
    EXPECT_EQ(LayerMask::NameToLayer("Floor"), 20);
    EXPECT_EQ(LayerMask::LayerToName(21), "Wall");
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Bad"), -1);
    // LAYER_MAP is a name from the game's table; a folder's own table replaces that one and does
    // not add to it, though UI stays known without being listed.
    EXPECT_EQ(LayerMask::NameToLayer("LAYER_MAP"), -1);
    EXPECT_EQ(LayerMask::RoleLayer("navigation.walkable"), 20);
    EXPECT_EQ(LayerMask::RoleLayer("navigation.blocking"), 21);
    EXPECT_TRUE(Logged("Bad"));
    // A folder without a table (a fixture) reads the game's.
    Resources::SetRoot(FixtureDir() + "/core");
    EXPECT_EQ(LayerMask::NameToLayer("LAYER_MAP"), 9);
    EXPECT_EQ(LayerMask::RoleLayer("navigation.walkable"), 9);
    Resources::SetRoot(mResourceDir);
}
