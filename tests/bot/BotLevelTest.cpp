#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "bot/AutoPlayer.h"
#include "bot/InputRecorder.h"
#include "bot/WorldHash.h"
#include "flow/FlowTest.h"
#include "flow/GameManager.h"
#include "flow/PlayerData.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "publisher/ZelvoAnalytics.h"
#include "support/ResourceOverlay.h"

// A level of the bot's own: two rooms, the second behind a door with a bomb among its enemies,
// and a hostage standing aside in the first. The bot must win it through the pointer alone, and
// the run must sound like one: kicks, deaths, the door and the blast.
class BotLevelTest : public FlowTest {
protected:
    void SetUp() override {
        mOverlay = std::make_unique<ResourceOverlay>("bot", std::vector<std::string>{"BotArena"});
        mResourceDir = mOverlay->Dir();
        FlowTest::SetUp();
    }
    void TearDown() override {
        ZelvoAnalytics::EventSink = nullptr;
        FlowTest::TearDown();
        mOverlay.reset();
    }
    std::unique_ptr<ResourceOverlay> mOverlay;
};

TEST_F(BotLevelTest, TheBotWinsThroughThePointerAndTheLevelSounds) {
    std::vector<std::string> events;
    ZelvoAnalytics::EventSink = [&](const std::string& pName, const ZelvoAnalytics::Attributes&) {
        events.push_back(pName);
    };
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Launch"));
    AutoPlayer* bot = AutoPlayer::Create(1);
    std::vector<LevelResult> results;
    bot->DelLevelDone = [&](const LevelResult& r) { results.push_back(r); };
    for (int frame = 0; frame < 30 * 240 && !Engine::Get().quitRequested(); ++frame)
        Engine::Get().Frame();

    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].result, "won");
    EXPECT_GE(results[0].kicks, 2); // one room, one kick at least
    EXPECT_EQ(Engine::Get().exitCode(), 0);
    EXPECT_EQ(PlayerData::Instance()->CurrentLevel, 2);
    EXPECT_NE(std::find(events.begin(), events.end(), "stage_start"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "stage_success"), events.end());
    std::set<std::string> played;
    for (const AudioDevice::PlayedClip& c : AudioDevice::Played())
        played.insert(c.clip.substr(0, c.clip.find_last_of('_')));
    for (const char* kind : {"Sounds/Kick", "Sounds/EnemyDie", "Sounds/DoorBang", "Sounds/Explosion"})
        EXPECT_TRUE(played.count(kind)) << kind << " was not played";
}

// A recorded bot run, replayed from a fresh data folder with the pointer alone, ends in the same
// world state.
TEST_F(BotLevelTest, ARecordedBotRunReplaysToTheSameWorldHash) {
    const std::string path = mOverlay->Dir() + "/run.replay";
    InputRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path, Random::seed(), -1, error)) << error;
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Launch"));
    AutoPlayer* bot = AutoPlayer::Create(1);
    bot->DelDirectLoad = [&] { recorder.NoteLoad(Time::frameCount); };
    while (!Engine::Get().quitRequested() && Time::frameCount < 30 * 240) {
        Engine::Get().Frame();
        recorder.CaptureFrame(Time::frameCount - 1);
    }
    ASSERT_EQ(bot->LevelsWon(), 1);
    const std::string hash = WorldHash::Text(WorldHash::Compute());
    recorder.Close(Time::frameCount, hash);

    Engine::Get().Shutdown();
    PlayerData::Unload();
    Settings::Unload();
    std::filesystem::remove_all(mDataDir);
    StartEngine();
    InputRecorder::Recording recording;
    ASSERT_TRUE(InputRecorder::Load(path, recording, error)) << error;
    Random::InitState(recording.seed);
    InputRecorder::Schedule(recording);
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Launch"));
    while (Time::frameCount < recording.endFrame)
        Engine::Get().Frame();
    EXPECT_EQ(WorldHash::Text(WorldHash::Compute()), hash);
    EXPECT_EQ(PlayerData::Instance()->CurrentLevel, 2);
}

// The human-like bot in trials: each seed plays the level once from a fresh load, and the
// level's wins are reported once, after the last seed; then the program ends with status 0.
TEST_F(BotLevelTest, HumanTrialsPlayEachSeedOnceAndReportTheLevelOnce) {
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Launch"));
    AutoPlayer* bot = AutoPlayer::Create(1);
    bot->RunTrials(1, 1, 3);
    std::vector<TrialResult> trials;
    bot->DelTrialDone = [&](const TrialResult& r) { trials.push_back(r); };
    for (int frame = 0; frame < 30 * 240 * 3 && !Engine::Get().quitRequested(); ++frame)
        Engine::Get().Frame();
    ASSERT_EQ(trials.size(), 1u);
    EXPECT_EQ(trials[0].level, 1);
    EXPECT_EQ(trials[0].played, 3);
    EXPECT_GE(trials[0].won, 2);
    EXPECT_TRUE(Engine::Get().quitRequested());
    EXPECT_EQ(Engine::Get().exitCode(), 0);
}
