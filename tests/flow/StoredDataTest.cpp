/*
 * Checks what a launch makes of stored data that is damaged, out of range, unreadable or
 * unwritable. A typical test writes raw text to SaveFile.json or Preferences.json in mDataDir,
 * relaunches, and lets the first Instance() call read the record. It then looks at the values, at
 * the warnings and at whether a ".corrupt-" copy appeared in the folder. The order matters: the
 * file must be in place before the relaunch, and old warnings must be taken before the load whose
 * warnings are being judged.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>

#include "flow/FlowTest.h"
#include "flow/GameManager.h"
#include "platform/core/Json.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFile.h"

namespace {

// Brackets nested to the given depth form valid JSON, so only the depth can trouble a parser:
// Nested(2) gives "[[]]", and Nested(100000) is 200,000 characters long.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Counts entries directly in dir, folders included, without going into subfolders. A missing dir
// makes the iterator throw.
int FilesStartingWith(const std::string& dir, const std::string& prefix) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        // rfind with start position 0 can match only at the very beginning, so this is a prefix
        // test that doesn't search the rest of the name.
        if (e.path().filename().string().rfind(prefix, 0) == 0) n++;
    }
    return n;
}

// A file that cannot be opened reads as an empty string, with no error of its own.
std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

class StoredDataTest : public FlowTest {
public:
    // These helpers are public because the case lambdas in HostileFilesStartFromDefaults call them
    // through a StoredDataTest&. Test bodies are members of a derived class, which may not reach
    // protected members through a reference to the base.
    std::string SavePath() const { return mDataDir + "/SaveFile.json"; }
    std::string PrefsPath() const { return mDataDir + "/Preferences.json"; }
    // The stream is a temporary, so the text is flushed and the file closed by the end of the
    // statement, before any relaunch reads it. The folder must already exist; a failed write is
    // not reported here.
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::trunc) << text;
    }

protected:
    void SetUp() override {
        // Set before the base SetUp() runs, so that the base starts with this fixture's resources.
        // The skins 3, 1 and 4 that the tests expect come from there.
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
    // Each record is only the value of "PlayerData"; the loop wraps it into a whole file.
    // 4294967297 is 2^32 + 1, which would become a believable level 1 if cut to 32 bits, so
    // expecting kMaxLevel proves it is clamped before narrowing. A role id has no nearest valid
    // value, so 9999999999 gives the default skin 3.
    const Case cases[] = {
        {"level 0", R"({"CurrentLevel": 0, "UnlockProgress": 40})",
         [](const PlayerData& p) {
             EXPECT_EQ(p.CurrentLevel, 1);
             EXPECT_EQ(p.UnlockProgress, 40);
         }},
        {"level -5", R"({"CurrentLevel": -5})", [](const PlayerData& p) { EXPECT_EQ(p.CurrentLevel, 1); }},
        {"level beyond 64-bit wrap", R"({"CurrentLevel": 4294967297})",
         [](const PlayerData& p) { EXPECT_EQ(p.CurrentLevel, PlayerData::kMaxLevel); }},
        {"progress 2147483647", R"({"CurrentLevel": 7, "UnlockProgress": 2147483647})",
         [](const PlayerData& p) {
             EXPECT_EQ(p.UnlockProgress, 100);
             EXPECT_EQ(p.CurrentLevel, 7);
         }},
        {"skin display index -2",
         R"({"mSkinDisplayIndex": -2, "SkinIDList": [3, 1, 4], "UnlockedRoleIDs": [3]})",
         [](const PlayerData& p) { EXPECT_EQ(p.mSkinDisplayIndex, -1); }},
        {"role id beyond int", R"({"CurrentRoleID": 9999999999})",
         [](const PlayerData& p) { EXPECT_EQ(p.CurrentRoleID, 3); }},
    };
    for (const Case& c : cases) {
        Write(SavePath(), std::string(R"({"PlayerData": )") + c.record + "}");
        RelaunchWithRecords();
        // Drops whatever the relaunch itself reported, so the warnings checked below come from the
        // load in Instance().
        TakeWarnings();
        PlayerData* p = PlayerData::Instance();
        c.check(*p);
        EXPECT_FALSE(TakeWarnings().empty()) << c.what;
        // A clamped value must not count as corruption: the save file is not set aside for it.
        EXPECT_EQ(FilesStartingWith(mDataDir, "SaveFile.json.corrupt-"), 0) << c.what;
        EXPECT_GE(p->NextUnlockedRoleID(), -1) << c.what;
    }
}

// Stored values the game would read and then play badly with: each is mended on load, with a
// warning, and the rest of the record is kept. The fixture's skins are 3, 1 and 4.
TEST_F(StoredDataTest, StoredValuesThatWouldCrippleAGameAreMendedOnLoad) {
    struct Case {
        const char* what;
        const char* save;
        std::function<void(const PlayerData&, const Settings&)> check;
    };
    // The returned lambda outlives this call, so it holds its own copy of the list; a reference
    // would dangle by the time the loop runs it.
    auto owns = [](std::vector<int> ids) {
        return [ids](const PlayerData& p, const Settings&) { EXPECT_EQ(p.UnlockedRoleIDs, ids); };
    };
    auto wears = [](int id, std::vector<int> owned) {
        return [id, owned](const PlayerData& p, const Settings&) {
            EXPECT_EQ(p.CurrentRoleID, id);
            EXPECT_EQ(p.UnlockedRoleIDs, owned);
        };
    };
    // Stored speeds are held between 2 and 16, so 0 and -3 read as 2 and 1e30 as 16. A missing
    // speed is a different case and takes the default 8.
    auto speed = [](float v) {
        return [v](const PlayerData&, const Settings& s) {
            EXPECT_FLOAT_EQ(s.GetFloat(SettingKey::Value_MoveSpeed), v);
        };
    };
    // Must outlive the cases array and stay unchanged once it is built, since its case keeps only
    // the c_str() pointer. All the entries are skin 1, so they collapse to one; no worn skin is
    // stored, so the default 3 is worn and joins the owned list, giving {1, 3}.
    std::string million = R"({"PlayerData": {"UnlockedRoleIDs": [)";
    for (int i = 0; i < 1000000; ++i)
        million += (i ? ",1" : "1");
    million += "]}}";
    // An unknown worn skin falls back to the first owned one, so -2 with [1, 4] gives 1, or to
    // skin 3 when nothing is owned. A known skin that is worn but not owned is kept and added to
    // the owned list instead.
    const Case cases[] = {
        {"level INT_MAX", R"({"PlayerData": {"CurrentLevel": 2147483647, "UnlockProgress": 40}})",
         [](const PlayerData& p, const Settings&) {
             EXPECT_EQ(p.CurrentLevel, PlayerData::kMaxLevel);
             EXPECT_EQ(p.UnlockProgress, 40);
         }},
        {"level 1e30 is clamped, not a reset",
         R"({"PlayerData": {"CurrentLevel": 1e30, "UnlockProgress": 40}})",
         [](const PlayerData& p, const Settings&) {
             EXPECT_EQ(p.CurrentLevel, PlayerData::kMaxLevel);
             // Progress still at 40 shows that only the level was mended; a reset of the record
             // would have lost it.
             EXPECT_EQ(p.UnlockProgress, 40);
         }},
        {"worn skin -2", R"({"PlayerData": {"CurrentRoleID": -2, "UnlockedRoleIDs": [1, 4]}})",
         wears(1, {1, 4})},
        {"worn skin -1", R"({"PlayerData": {"CurrentRoleID": -1, "UnlockedRoleIDs": [4]}})", wears(4, {4})},
        {"worn skin INT_MAX", R"({"PlayerData": {"CurrentRoleID": 2147483647, "UnlockedRoleIDs": [1]}})",
         wears(1, {1})},
        {"worn skin INT_MIN, nothing owned",
         R"({"PlayerData": {"CurrentRoleID": -2147483648, "UnlockedRoleIDs": []}})", wears(3, {3})},
        {"worn skin known but not owned", R"({"PlayerData": {"CurrentRoleID": 4, "UnlockedRoleIDs": [3]}})",
         wears(4, {3, 4})},
        {"owned skins out of range and repeated",
         R"({"PlayerData": {"CurrentRoleID": 1, "UnlockedRoleIDs": [1, -1, 7, 2147483647, 1, 4]}})",
         owns({1, 4})},
        {"a million owned entries", million.c_str(), owns({1, 3})},
        {"offer order out of range and too long",
         R"({"PlayerData": {"SkinIDList": [4, 99, 4, 1, -3, 3, 1, 4]}})",
         [](const PlayerData& p, const Settings&) {
             // Dropping the unknown 99 and -3 leaves 4, 4, 1, 3, 1, 4, and the list is then cut to
             // three, the number of skins. Repeats are allowed here, unlike in the owned list.
             EXPECT_EQ(p.SkinIDList, (std::vector<int>{4, 4, 1}));
         }},
        {"only a level: the rest takes first-use defaults", R"({"PlayerData": {"CurrentLevel": 5}})",
         [](const PlayerData& p, const Settings&) {
             EXPECT_EQ(p.CurrentLevel, 5);
             EXPECT_EQ(p.CurrentRoleID, 3);
             EXPECT_EQ(p.UnlockedRoleIDs, (std::vector<int>{3}));
             EXPECT_EQ(p.SkinIDList, (std::vector<int>{3, 1, 4}));
         }},
        {"settings without their switches", R"({"Settings": {"mFloatDic": {"Value_MoveSpeed": 5}}})",
         [](const PlayerData&, const Settings& s) {
             EXPECT_TRUE(s.GetBool(SettingKey::Toggle_Sound));
             EXPECT_TRUE(s.GetBool(SettingKey::Toggle_Vibrate));
             EXPECT_FLOAT_EQ(s.GetFloat(SettingKey::Value_MoveSpeed), 5);
         }},
        {"move speed 0", R"({"Settings": {"mFloatDic": {"Value_MoveSpeed": 0}}})", speed(2)},
        {"move speed -3", R"({"Settings": {"mFloatDic": {"Value_MoveSpeed": -3}}})", speed(2)},
        {"move speed 1e30", R"({"Settings": {"mFloatDic": {"Value_MoveSpeed": 1e30}}})", speed(16)},
        {"move speed missing", R"({"Settings": {"mBoolDic": {"Toggle_Sound": false}, "mFloatDic": {}}})",
         [](const PlayerData&, const Settings& s) {
             EXPECT_FALSE(s.GetBool(SettingKey::Toggle_Sound));
             EXPECT_FLOAT_EQ(s.GetFloat(SettingKey::Value_MoveSpeed), 8);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(SavePath(), c.save);
        RelaunchWithRecords();
        TakeWarnings();
        const PlayerData* p = PlayerData::Instance();
        const Settings* s = Settings::Instance();
        EXPECT_FALSE(TakeWarnings().empty());
        c.check(*p, *s);
        EXPECT_EQ(FilesStartingWith(mDataDir, "SaveFile.json.corrupt-"), 0);
        // What was mended is what the next launch reads, with nothing left to mend.
        RelaunchWithRecords();
        c.check(*PlayerData::Instance(), *Settings::Instance());
        PlayerData::Instance();
        Settings::Instance();
        // Warnings are not taken between the second relaunch and this line, so one from any part
        // of that launch would fail the case.
        EXPECT_TRUE(TakeWarnings().empty());
    }
}

// At the top level the period and boss questions stay defined, and a win there is reported on
// the level it was on.
TEST_F(StoredDataTest, TheTopLevelHasAPeriodAndAWinThereStaysOnIt) {
    Write(SavePath(), R"({"PlayerData": {"CurrentLevel": 2147483647, "UnlockProgress": 100}})");
    RelaunchWithRecords();
    GameManager* gm = GameManager::Instance();
    // A period spans five levels, and the top level is the last of its own.
    EXPECT_EQ(gm->GetStartLevelOfPeriod(), PlayerData::kMaxLevel - 4);
    EXPECT_EQ(gm->GetEndLevelOfPeriod(), PlayerData::kMaxLevel);
    EXPECT_FALSE(gm->GetBossIconName().empty());
    // Any level a caller asks about, the largest int included, has an end that is an int.
    EXPECT_EQ(gm->GetEndLevelOfPeriod(INT_MAX), INT_MAX);
    // INT_MAX lies beyond the highest playable level, in the period that starts right after it;
    // that period's end must come out as INT_MAX rather than overflow.
    EXPECT_EQ(gm->GetStartLevelOfPeriod(INT_MAX), PlayerData::kMaxLevel + 1);
    PlayerData* p = PlayerData::Instance();
    p->AddLevel();
    p->AddRoleProgress();
    EXPECT_EQ(p->CurrentLevel, PlayerData::kMaxLevel);
    // The level did not move, so working out the won level as CurrentLevel - 1 would be wrong
    // here. At level 7 below, the level can advance and the won level is still 7.
    EXPECT_EQ(p->WonLevel(), PlayerData::kMaxLevel);
    EXPECT_EQ(p->UnlockProgress, 100);
    p->CurrentLevel = 7;
    p->AddLevel();
    EXPECT_EQ(p->WonLevel(), 7);
}

TEST_F(StoredDataTest, OneDamagedRecordKeepsTheOthers) {
    Settings::Instance()->SetBool(SettingKey::Toggle_Sound, false);
    Settings::Instance()->SetFloat(SettingKey::Value_MoveSpeed, 5);
    PlayerData::Instance()->CurrentLevel = 4;
    PlayerData::Save();
    std::string text = Slurp(SavePath());
    Json doc = Json::parse(text);
    // Text in a number field has no nearest valid value, so the whole PlayerData record falls back
    // to defaults, its good level 4 included. Settings, stored in the same file, must survive.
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
        // Expected number of files set aside, save and preferences together. It is 0 for the
        // oversized preference because that file still parses and only its value is unusable.
        int movedAside;
    };
    const Case cases[] = {
        {"save file with a 100,000-deep extra value",
         [](StoredDataTest& t) {
             t.Write(t.SavePath(), R"({"PlayerData": {"CurrentLevel": 3}, "Extra": )" + Nested(100000) + "}");
         },
         1},
        {"preferences with a 100,000-deep value",
         [](StoredDataTest& t) { t.Write(t.PrefsPath(), R"({"Extra": )" + Nested(100000) + "}"); }, 1},
        {"preference beyond int",
         [](StoredDataTest& t) { t.Write(t.PrefsPath(), R"({"FirstDefault_PlayerData": 4294967297})"); }, 0},
    };
    for (const Case& c : cases) {
        // Starts each case from an empty folder, otherwise copies set aside by an earlier case
        // would be counted again.
        std::filesystem::remove_all(mDataDir);
        std::filesystem::create_directories(mDataDir);
        c.make(*this);
        RelaunchWithRecords();
        TakeWarnings();
        // The first case stores level 3, yet 1 is expected: when the file cannot be parsed whole,
        // its readable parts are not salvaged.
        EXPECT_EQ(PlayerData::Instance()->CurrentLevel, 1) << c.what;
        EXPECT_TRUE(Settings::Instance()->GetBool(SettingKey::Toggle_Sound)) << c.what;
        EXPECT_FALSE(TakeWarnings().empty()) << c.what;
        // Counting after one more launch also catches a file that is set aside a second time.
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
        Write(SavePath(), R"({"PlayerData": {"CurrentLevel": 6}})");
        ::chmod(SavePath().c_str(), 0);
    }
    // Taken before the relaunch, not after it as elsewhere, so that warnings[0] is the first one
    // of the whole launch.
    TakeWarnings();
    RelaunchWithRecords();
    PlayerData* p = PlayerData::Instance();
    EXPECT_EQ(p->CurrentLevel, 1);
    // Advancing the level also tries to save, which must neither replace the unreadable file nor
    // leave a temporary one behind.
    p->AddLevel();
    auto warnings = TakeWarnings();
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings[0].find(asRoot ? "Is a directory" : "Permission denied"), std::string::npos)
        << warnings[0];
    for (const auto& w : warnings)
        EXPECT_EQ(w.find("not valid JSON"), std::string::npos) << w;
    EXPECT_EQ(FilesStartingWith(mDataDir, "SaveFile.json.corrupt-"), 0);
    EXPECT_FALSE(std::filesystem::exists(SavePath() + ".tmp"));
    if (!asRoot) {
        ::chmod(SavePath().c_str(), 0644);
        // The stored level 6 is still there; a save from the defaults would have replaced it with
        // a low level.
        EXPECT_NE(Slurp(SavePath()).find("6"), std::string::npos);
    }
}

TEST_F(StoredDataTest, AFailedWriteGivesTheSystemsReasonAndKeepsTheOldFile) {
    PlayerData::Instance()->CurrentLevel = 5;
    PlayerData::Save();
    const std::string before = Slurp(SavePath());
    // Saving goes through this path first, so a folder here makes the write fail before the real
    // file is touched.
    std::filesystem::create_directories(SavePath() + ".tmp"); // the temporary file's place is taken
    TakeWarnings();
    PlayerData::Instance()->AddLevel();
    auto warnings = TakeWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Cannot write"), std::string::npos);
    EXPECT_NE(warnings[0].find("Is a directory"), std::string::npos) << warnings[0];
    // Byte for byte the file saved at level 5, although the level in memory has moved on.
    EXPECT_EQ(Slurp(SavePath()), before);
}
