/*
 * Puts damaged, extreme or unreadable files in the data folder, relaunches, and checks what the
 * records read as and what becomes of the files. Three outcomes are kept apart: a value out of
 * range is clamped and the rest of its record kept, a damaged record or file gives defaults and is
 * set aside as a "corrupt-" copy, and a file that cannot be opened is left untouched. Warnings are
 * drained at chosen points, so that each check sees only those of the step it is about.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>

#include "flow/FlowTest.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFile.h"

namespace {

// Brackets opened and closed `depth` times: Nested(2) is [[]]. It is valid JSON, and only its
// depth is a strain on a parser.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

int FilesStartingWith(const std::string& dir, const std::string& prefix) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        // rfind with position 0 can match only at the start of the name, so this is a prefix test.
        if (e.path().filename().string().rfind(prefix, 0) == 0) n++;
    }
    return n;
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    // The empty braces are the end-of-stream iterator. A file that cannot be opened gives an empty
    // string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

class StoredDataTest : public FlowTest {
public:
    // These are public because the lambdas in the test bodies call them through a StoredDataTest&.
    // A test body belongs to a derived class, which may not reach protected members of its base
    // that way.
    std::string SavePath() const { return mDataDir + "/SaveFile.json"; }
    std::string PrefsPath() const { return mDataDir + "/Preferences.json"; }
    void Write(const std::string& path, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before the next launch reads it.
        std::ofstream(path, std::ios::trunc) << text;
    }

protected:
    void SetUp() override {
        mResourceDir = FixtureDir() + "/flow";
        FlowTest::SetUp();
    }
};

// Hand-edited or hostile stored values: the player's save never crashes or bricks a launch, and
// values out of range read as the nearest valid one, keeping the rest of the record.
TEST_F(StoredDataTest, StoredValuesOutOfRangeReadClampedAndTheRecordIsKept) {
    struct Case {
        const char* what;
        const char* record;
        std::function<void(const PlayerData&)> check;
    };
    // 4294967297 is 2^32 + 1, which cut to 32 bits would read as 1, a valid level. Expecting
    // INT_MAX shows that the range is checked on the wide value.
    const Case cases[] = {
        {"level 0", R"({"CurrentLevel": 0, "UnlockProgress": 40})",
         [](const PlayerData& p) {
             EXPECT_EQ(p.CurrentLevel, 1);
             EXPECT_EQ(p.UnlockProgress, 40);
         }},
        {"level -5", R"({"CurrentLevel": -5})", [](const PlayerData& p) { EXPECT_EQ(p.CurrentLevel, 1); }},
        {"level beyond 64-bit wrap", R"({"CurrentLevel": 4294967297})",
         [](const PlayerData& p) { EXPECT_EQ(p.CurrentLevel, INT_MAX); }},
        {"progress 2147483647", R"({"CurrentLevel": 7, "UnlockProgress": 2147483647})",
         [](const PlayerData& p) {
             // This number fits an int, so it is the record's own limit of 100 that applies, and
             // the level beside it stays.
             EXPECT_EQ(p.UnlockProgress, 100);
             EXPECT_EQ(p.CurrentLevel, 7);
         }},
        {"skin display index -2",
         R"({"mSkinDisplayIndex": -2, "SkinIDList": [3, 1, 4], "UnlockedRoleIDs": [3]})",
         [](const PlayerData& p) { EXPECT_EQ(p.mSkinDisplayIndex, -1); }},
        {"role id beyond int", R"({"CurrentRoleID": 9999999999})",
         [](const PlayerData& p) { EXPECT_EQ(p.CurrentRoleID, INT_MAX); }},
    };
    for (const Case& c : cases) {
        Write(SavePath(), std::string(R"({"PlayerData": )") + c.record + "}");
        RelaunchWithRecords();
        // Drops what the launch itself reported, so the warning expected below comes from reading
        // the record.
        TakeWarnings();
        PlayerData* p = PlayerData::Instance();
        c.check(*p);
        EXPECT_FALSE(TakeWarnings().empty()) << c.what;
        // Clamping is a repair in place: the file counts as sound and is not set aside.
        EXPECT_EQ(FilesStartingWith(mDataDir, "SaveFile.json.corrupt-"), 0) << c.what;
        // The search must cope with the clamped index too; -1 is its answer when there is nothing
        // to offer.
        EXPECT_GE(p->NextUnlockedRoleID(), -1) << c.what;
    }
}

TEST_F(StoredDataTest, CountersSaturateInsteadOfOverflowing) {
    // Both counters start at their upper limit, where one more step on the level would overflow a
    // signed int.
    Write(SavePath(), R"({"PlayerData": {"CurrentLevel": 2147483647, "UnlockProgress": 100}})");
    RelaunchWithRecords();
    PlayerData* p = PlayerData::Instance();
    p->AddLevel();
    p->AddRoleProgress();
    EXPECT_EQ(p->CurrentLevel, INT_MAX);
    EXPECT_EQ(p->UnlockProgress, 100);
}

TEST_F(StoredDataTest, OneDamagedRecordKeepsTheOthers) {
    Settings::Instance()->SetBool(SettingKey::Toggle_Sound, false);
    Settings::Instance()->SetFloat(SettingKey::Value_MoveSpeed, 5);
    // A level other than the default, so falling back to 1 can be seen.
    PlayerData::Instance()->CurrentLevel = 4;
    PlayerData::Save();
    std::string text = Slurp(SavePath());
    Json doc = Json::parse(text);
    // A wrong type, unlike a number out of range, cannot be clamped. The whole PlayerData record
    // goes back to defaults, the level of 4 included, while Settings in the same file survives.
    doc["PlayerData"]["CurrentRoleID"] = "not a number";
    Write(SavePath(), doc.dump());
    RelaunchWithRecords();
    PlayerData* p = PlayerData::Instance();
    EXPECT_EQ(p->CurrentLevel, 1);
    EXPECT_EQ(p->CurrentRoleID, 3); // first-use default skin
    EXPECT_EQ(p->SkinIDList, (std::vector<int>{3, 1, 4}));
    Settings* s = Settings::Instance();
    EXPECT_FALSE(s->GetBool(SettingKey::Toggle_Sound));
    EXPECT_FLOAT_EQ(s->GetFloat(SettingKey::Value_MoveSpeed), 5);
    EXPECT_EQ(FilesStartingWith(mDataDir, "SaveFile.json.corrupt-"), 1);
    // The next launch reads both from the file as they are now.
    RelaunchWithRecords();
    EXPECT_FALSE(Settings::Instance()->GetBool(SettingKey::Toggle_Sound));
    EXPECT_EQ(PlayerData::Instance()->CurrentRoleID, 3);
}

// Files the game cannot parse whole, or cannot read at all, on every launch.
TEST_F(StoredDataTest, HostileFilesStartFromDefaults) {
    struct Case {
        const char* what;
        std::function<void(StoredDataTest&)> make;
        int movedAside;
    };
    const Case cases[] = {
        {"save file with a 100,000-deep extra value",
         [](StoredDataTest& t) {
             // The player record is sound, but the file is refused as a whole, so level 3 is lost
             // and 1 is expected.
             t.Write(t.SavePath(), R"({"PlayerData": {"CurrentLevel": 3}, "Extra": )" + Nested(100000) + "}");
         },
         1},
        {"preferences with a 100,000-deep value",
         [](StoredDataTest& t) { t.Write(t.PrefsPath(), R"({"Extra": )" + Nested(100000) + "}"); }, 1},
        {"preference beyond int",
         [](StoredDataTest& t) { t.Write(t.PrefsPath(), R"({"FirstDefault_PlayerData": 4294967297})"); }, 0},
    };
    for (const Case& c : cases) {
        // Each case gets an empty folder; otherwise copies set aside by the case before would be
        // counted again.
        std::filesystem::remove_all(mDataDir);
        std::filesystem::create_directories(mDataDir);
        c.make(*this);
        RelaunchWithRecords();
        TakeWarnings();
        EXPECT_EQ(PlayerData::Instance()->CurrentLevel, 1) << c.what;
        EXPECT_TRUE(Settings::Instance()->GetBool(SettingKey::Toggle_Sound)) << c.what;
        EXPECT_FALSE(TakeWarnings().empty()) << c.what;
        // Another launch before counting: a bad file must be set aside once, not at every start.
        // The preference beyond int is valid JSON, so none is expected for it.
        Relaunch();
        int aside = FilesStartingWith(mDataDir, "SaveFile.json.corrupt-") +
                    FilesStartingWith(mDataDir, "Preferences.json.corrupt-");
        EXPECT_EQ(aside, c.movedAside) << c.what;
    }
}

TEST_F(StoredDataTest, ASaveFileThatCannotBeOpenedIsLeftAloneWithTheSystemsReason) {
    // Root reads any file, so a folder stands in the file's place there.
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        std::filesystem::create_directories(SavePath());
    } else {
        // The content is valid, so a level of 1 after the launch can only come from the failed
        // opening.
        Write(SavePath(), R"({"PlayerData": {"CurrentLevel": 6}})");
        ::chmod(SavePath().c_str(), 0);
    }
    // Drained before the relaunch here, so the reason is found whether the launch or the first
    // read reports it.
    TakeWarnings();
    RelaunchWithRecords();
    PlayerData* p = PlayerData::Instance();
    EXPECT_EQ(p->CurrentLevel, 1);
    // Would normally save. After a failed read this must not replace a file whose content is
    // unknown.
    p->AddLevel();
    auto warnings = TakeWarnings();
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings[0].find(asRoot ? "Is a directory" : "Permission denied"), std::string::npos)
        << warnings[0];
    // Being unreadable is not being damaged, so the file must be neither reported as bad JSON nor
    // set aside.
    for (const auto& w : warnings)
        EXPECT_EQ(w.find("not valid JSON"), std::string::npos) << w;
    EXPECT_EQ(FilesStartingWith(mDataDir, "SaveFile.json.corrupt-"), 0);
    EXPECT_FALSE(std::filesystem::exists(SavePath() + ".tmp"));
    if (!asRoot) {
        ::chmod(SavePath().c_str(), 0644);
        // The old level 6 is still there, so the defaults were not written over it. The mode had
        // to be restored before reading.
        EXPECT_NE(Slurp(SavePath()).find("6"), std::string::npos);
    }
}

TEST_F(StoredDataTest, AFailedWriteGivesTheSystemsReasonAndKeepsTheOldFile) {
    PlayerData::Instance()->CurrentLevel = 5;
    PlayerData::Save();
    const std::string before = Slurp(SavePath());
    // Saves go through this temporary file first. A folder in its place makes opening it fail,
    // even for root.
    std::filesystem::create_directories(SavePath() + ".tmp"); // the temporary file's place is taken
    TakeWarnings();
    PlayerData::Instance()->AddLevel();
    auto warnings = TakeWarnings();
    // One failed save gives one warning, with the system's reason in it.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Cannot write"), std::string::npos);
    EXPECT_NE(warnings[0].find("Is a directory"), std::string::npos) << warnings[0];
    // The old file is compared as a whole, since a failed save must not leave it cut short.
    EXPECT_EQ(Slurp(SavePath()), before);
}
