/*
 * Checks that a launch survives a lost or damaged picture or sound. The fixture mirrors the
 * resource directory in a temporary one, with real directories and a symbolic link for each file,
 * and points the engine at it. The test then swaps one link per case for nothing or for a spoiled
 * copy, relaunches, counts the matching warnings and puts the link back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "flow/FlowTest.h"
#include "platform/core/Engine.h"

namespace fs = std::filesystem;

// The game's resources as links, with one picture or sound taken away or spoiled: the game plays
// on without it and says so once.
class MissingMediaTest : public FlowTest {
protected:
    void SetUp() override {
        mOverlay = fs::temp_directory_path() /
                   ("kl-media-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(mOverlay);
        // Link targets must be absolute: a relative one would be resolved from the link's own
        // directory, not from the working directory.
        const fs::path game = fs::absolute(GameResourceDir());
        for (const auto& e : fs::recursive_directory_iterator(game)) {
            const fs::path to = mOverlay / fs::relative(e.path(), game);
            if (e.is_directory()) {
                fs::create_directories(to);
            } else {
                fs::create_directories(to.parent_path());
                fs::create_symlink(e.path(), to);
            }
        }
        mResourceDir = mOverlay.string();
        FlowTest::SetUp();
    }
    void TearDown() override {
        FlowTest::TearDown();
        // Deletes the links themselves, not the files they point to.
        fs::remove_all(mOverlay);
    }
    static std::string ReadAll(const fs::path& pFile) {
        std::ifstream in(pFile, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path mOverlay;
};

TEST_F(MissingMediaTest, AMissingOrSpoiledPictureOrSoundIsNoneWithOneWarning) {
    struct Case {
        const char* what;
        const char* file;
        std::function<std::string(const std::string&)> spoil; // null: the file is taken away
        const char* said;
    };
    // RIFF WAVE with a format chunk (mono, 16 bits, 22050 Hz) and no sample data.
    const std::string silent =
        std::string("RIFF\x1c\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0", 36);
    const Case cases[] = {
        {"missing icon", "Textures/Icons/UI/Icon_Gear.png", nullptr, "Textures/Icons/UI/Icon_Gear"},
        {"missing clip", "Sounds/Kick_01.wav", nullptr, "Sounds/Kick_01"},
        {"WAV with no samples", "Sounds/Kick_01.wav", [&](const std::string&) { return silent; },
         "Kick_01.wav: no sample data"},
        {"truncated PNG", "Textures/Icons/UI/Icon_Gear.png",
         [](const std::string& png) { return png.substr(0, png.size() / 2); },
         "Icon_Gear.png: the image is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path file = mOverlay / c.file;
        const fs::path target = fs::read_symlink(file);
        // The link goes first, because opening it for writing would follow it and truncate the
        // game's own file.
        fs::remove(file);
        if (c.spoil) std::ofstream(file, std::ios::binary) << c.spoil(ReadAll(target));
        RelaunchWithRecords();
        // Drops the warnings raised so far, so that only those from the scene load and its ten
        // frames are counted.
        TakeWarnings();
        ASSERT_TRUE(Engine::Get().LoadSceneNow("Launch"));
        Engine::Get().RunFrames(10);
        EXPECT_FALSE(Engine::Get().hasFatalError());
        EXPECT_FALSE(Engine::Get().quitRequested());
        int said = 0;
        for (const std::string& w : TakeWarnings())
            said += w.find(c.said) != std::string::npos;
        EXPECT_EQ(said, 1);
        // Later cases need the link again: the first and fourth both use Icon_Gear.png, and
        // read_symlink throws if no link is there.
        fs::remove(file);
        fs::create_symlink(target, file);
    }
}
