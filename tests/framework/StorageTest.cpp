/*
 * Checks how a stored record and the preferences survive relaunches, deleted files and damaged
 * files. The record's state lives in SaveFile.json, while the flags telling which default hooks
 * have run live in Preferences.json, so losing either file has its own effect. The tests change
 * the files on disk between launches and then read the record, the hook counters and the warnings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/StorageBase.h"
#include "platform/core/Application.h"
#include "platform/core/Reflect.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFile.h"
#include "support/TestEngine.h"

namespace {

// A record that notes which default hooks ran on it.
class ProbeRecord : public StorageBase<ProbeRecord> {
public:
    // Tells the origins apart: 1 means no hook touched the record, 10 means the first-use hook
    // ran.
    int value = 1;
    int firstRuns = 0;
    int buildRuns = 0;
    void InitFirstDefault() override {
        firstRuns++;
        value = 10;
    }
    void InitBuildDefault() override { buildRuns++; }
};

} // namespace

KL_REGISTER(ProbeRecord, Reflected) {
    t.Field("value", &ProbeRecord::value);
}

class StorageTest : public EngineTest {
public:
    std::string SavePath() const { return mDataDir + "/SaveFile.json"; }
    std::string PrefsPath() const { return mDataDir + "/Preferences.json"; }

protected:
    void Launch() {
        // The record instance is static and would outlive the engine; dropping it first makes
        // Instance() below load it afresh.
        ProbeRecord::Unload();
        Relaunch();
        mRecord = ProbeRecord::Instance();
    }
    void TearDown() override {
        ProbeRecord::Unload();
        EngineTest::TearDown();
    }
    ProbeRecord* mRecord = nullptr;
};

TEST_F(StorageTest, LaunchMatrixRunsEachDefaultHookWhenItShould) {
    struct Step {
        const char* what;
        std::function<void(StorageTest&)> before;
        bool fromFile;
        int firstRuns;
        int buildRuns;
    };
    // The order matters, as each step starts from the files the one before it left.
    const Step steps[] = {
        {"first launch ever", [](StorageTest&) {}, false, 1, 1},
        {"second launch, same build", [](StorageTest&) {}, true, 0, 0},
        {"new build over an old save", [](StorageTest&) { Application::SetBuildGUID("next-build"); }, true, 0,
         1},
        {"save file deleted, preferences kept", [](StorageTest& t) { std::filesystem::remove(t.SavePath()); },
         false, 0, 0},
        {"preferences deleted, save file kept",
         [](StorageTest& t) { std::filesystem::remove(t.PrefsPath()); }, true, 0, 1},
    };
    // The build GUID is shared by the whole process, so it is put back at the end for later tests.
    const std::string build = Application::buildGUID();
    int stored = 0;
    for (const Step& s : steps) {
        s.before(*this);
        Launch();
        EXPECT_EQ(mRecord->firstRuns, s.firstRuns) << s.what;
        EXPECT_EQ(mRecord->buildRuns, s.buildRuns) << s.what;
        EXPECT_EQ(SaveFile::KeyExists("ProbeRecord"), true) << s.what;
        EXPECT_EQ(Preferences::GetInt("BuildDefault_ProbeRecord" + Application::buildGUID()), 1) << s.what;
        // The values run 10, 10, 10, 1, 1: the fourth launch has no file and no first-use hook, so
        // it keeps the initial 1, which the fifth reads back.
        int expected = s.fromFile ? stored : (s.firstRuns == 1 ? 10 : 1);
        EXPECT_EQ(mRecord->value, expected) << s.what;
        stored = mRecord->value;
    }
    // The last launch read the record from the file, so the first-use flag was not written again.
    EXPECT_EQ(Preferences::GetInt("FirstDefault_ProbeRecord"), 0);
    Application::SetBuildGUID(build);
}

TEST_F(StorageTest, DamagedSaveFileIsKeptAsideAndTheRecordStartsOver) {
    Launch();
    mRecord->value = 42;
    ProbeRecord::Save();
    std::string text;
    {
        // The inner block closes this reader before the same path is opened for writing.
        std::ifstream in(SavePath());
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Half of the JSON cannot be parsed. The temporary stream closes at the end of the statement,
    // so the text is on disk before the relaunch.
    std::ofstream(SavePath(), std::ios::trunc) << text.substr(0, text.size() / 2);
    // Drops earlier warnings, so that warnings[0] below comes from the relaunch.
    TakeWarnings();
    Launch();
    EXPECT_EQ(mRecord->value, 10);
    // Unlike a deleted save file, a damaged one makes the first-use hook run again, hence 10 and
    // not 1.
    EXPECT_EQ(mRecord->firstRuns, 1);
    auto warnings = TakeWarnings();
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings[0].find("SaveFile.json"), std::string::npos);
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(mDataDir)) {
        if (e.path().filename().string().rfind("SaveFile.json.corrupt-", 0) == 0) aside++;
    }
    EXPECT_EQ(aside, 1);
    EXPECT_TRUE(SaveFile::KeyExists("ProbeRecord"));
}

TEST_F(StorageTest, RecordWithAWrongFieldTypeCountsAsDamaged) {
    // Valid JSON, but with text where the field is an int, so the record itself has to reject it.
    std::ofstream(SavePath()) << R"({"ProbeRecord": {"value": "many"}})";
    Launch();
    EXPECT_EQ(mRecord->value, 10);
    EXPECT_TRUE(Logged("ProbeRecord"));
}

TEST_F(StorageTest, DamagedPreferencesAreKeptAside) {
    Preferences::SetInt("a", 1);
    Preferences::Save();
    std::ofstream(PrefsPath(), std::ios::trunc) << "{\"a\": ";
    Relaunch();
    EXPECT_EQ(Preferences::GetInt("a", 7), 7);
    EXPECT_FALSE(TakeWarnings().empty());
}

TEST_F(StorageTest, PreferencesKeepIntsAndTextsUntilDeleted) {
    Preferences::SetInt("n", 3);
    Preferences::SetString("s", "text");
    Preferences::Save();
    Relaunch();
    EXPECT_EQ(Preferences::GetInt("n"), 3);
    EXPECT_EQ(Preferences::GetString("s"), "text");
    EXPECT_EQ(Preferences::GetString("n", "dflt"), "dflt"); // an int is not a text
    Preferences::DeleteKey("n");
    EXPECT_FALSE(Preferences::HasKey("n"));
    Preferences::DeleteAll();
    Preferences::Save();
    Relaunch();
    EXPECT_FALSE(Preferences::HasKey("s"));
    EXPECT_FALSE(std::filesystem::exists(PrefsPath() + ".tmp"));
}
