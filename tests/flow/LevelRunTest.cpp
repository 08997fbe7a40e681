#include <gtest/gtest.h>

#include "flow/FlowTest.h"
#include "flow/GameLogic.h"
#include "flow/GameManager.h"
#include "framework/TimerManager.h"
#include "map/MapManager.h"
#include "map/Room.h"
#include "objects/KickableUnit.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "player/PlayerController.h"
#include "ui/PanelGame.h"
#include "ui/PanelLose.h"
#include "ui/PanelMain.h"
#include "ui/PanelWin.h"
#include "ui/UIManager.h"

// The real launch: the launch scene hands over to the game scene, which builds a level run.
class LevelRunTest : public FlowTest {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so the tests may rely on the game
    // scene and its GameLogic being there.
    void SetUp() override {
        FlowTest::SetUp();
        ASSERT_TRUE(Engine::Get().LoadSceneNow("Launch"));
        Engine::Get().RunFrames(2);
        ASSERT_EQ(Engine::Get().ActiveScene().name(), "Game");
        ASSERT_TRUE(Game());
    }
    GameLogic* Game() { return GameManager::Instance()->CurGame.Get(); }
    PlayerController* Player() { return GameManager::Instance()->CurPlayer.Get(); }
    MapManager* Map() { return GameManager::Instance()->CurMap.Get(); }
    template <class T> bool IsOpen() {
        // A panel that UIManager has no object for counts as closed.
        T* panel = UIManager::Instance()->GetUI<T>();
        return panel && panel->IsOpened();
    }
    // Frames until a panel opens, or -1 after `cap` frames.
    template <class T> int FramesUntilOpen(int cap = 300) {
        // The check comes before the frame, so 0 means the panel was open already and n means it
        // took n frames.
        for (int i = 0; i < cap; ++i) {
            if (IsOpen<T>()) return i;
            Engine::Get().Frame();
        }
        return -1;
    }
};

TEST_F(LevelRunTest, SetUpBuildsMapAndPlayerAtTheSpawnAndOpensTheMainPanel) {
    EXPECT_TRUE(Map());
    ASSERT_TRUE(Player());
    Vector3 spawn = Map()->SpawnTrans->position();
    // The player's agent stands it on the navigation mesh, which lies within a few cm of the floor.
    EXPECT_NEAR(Vector3::Distance(Player()->transform()->position(), spawn), 0, 0.05);
    EXPECT_TRUE(IsOpen<PanelMain>());
    EXPECT_EQ(Player()->PlayerHP, 7);
    EXPECT_FLOAT_EQ(Player()->MoveSpeed, 8);
    EXPECT_TRUE(Logged("Level run set up"));
    EXPECT_FALSE(Game()->IsGameOver());
}

TEST_F(LevelRunTest, FirstTapStartsPlayAndAnEmptyRoomWinsAfterTheClearDelay) {
    Map()->CurrentRoom()->mLeftEnemyCount = 0; // the first level's one room, its enemy counted out
    // Scripted for the current frame number, so it has to be set before the Frame() call that is
    // to see it.
    Input::ScriptTap(Time::frameCount, {270, 480});
    Engine::Get().Frame();
    EXPECT_FALSE(IsOpen<PanelMain>());
    EXPECT_TRUE(IsOpen<PanelGame>());
    EXPECT_TRUE(Game()->IsGameOver()); // no enemy left: cleared at once
    EXPECT_FALSE(IsOpen<PanelWin>());
    // Clearing the room decides the run but does not advance the level yet: it is still 1 here and
    // 2 once the win panel is open.
    EXPECT_EQ(PlayerData::Instance()->CurrentLevel, 1);
    int frames = FramesUntilOpen<PanelWin>();
    EXPECT_NEAR(frames, 30, 1);                         // the map's win delay of 1 s
    EXPECT_EQ(PlayerData::Instance()->CurrentLevel, 2); // advanced and saved before the panel
    // Drops the records held in memory, so the 2 read next can only come from the save.
    RelaunchWithRecords();
    EXPECT_EQ(PlayerData::Instance()->CurrentLevel, 2);
}

TEST_F(LevelRunTest, ADecisionIsMadeOnceAndADeathDuringAWinChangesNothing) {
    Game()->GameWin(1);
    // The win is already decided but its panel is still a second away. The death must neither open
    // the lose panel now nor by the time the win panel appears.
    Player()->Die();
    EXPECT_FALSE(IsOpen<PanelLose>());
    EXPECT_NEAR(FramesUntilOpen<PanelWin>(), 30, 1);
    EXPECT_FALSE(IsOpen<PanelLose>());
}

TEST_F(LevelRunTest, PlayerDeathLosesAtOnceHostageDeathAfterHalfASecond) {
    // With one point left a single Hit() kills, which tests the path from damage to defeat instead
    // of calling Die().
    Player()->PlayerHP = 1;
    Player()->Hit();
    EXPECT_TRUE(IsOpen<PanelLose>());
    EXPECT_FALSE(Player()->IsActive());
    EXPECT_EQ(PlayerData::Instance()->CurrentLevel, 1);

    // Starts a fresh run, so the first defeat does not count against the hostage case. The two
    // frames let the new GameLogic set itself up.
    GameManager::Instance()->LoadLevel();
    Engine::Get().RunFrames(2);
    ASSERT_TRUE(Game());
    // The death is noted at once, but the panel waits 0.5 s, which is 15 frames.
    Map()->DelHostageDead();
    EXPECT_TRUE(Game()->mHostageDie);
    EXPECT_FALSE(IsOpen<PanelLose>());
    EXPECT_NEAR(FramesUntilOpen<PanelLose>(), 15, 1);
}

TEST_F(LevelRunTest, BulletTimeStretchesTheWinDelay) {
    // The delay runs on scaled time: 1 s at a quarter of the speed takes 4 s, or 120 frames.
    Time::timeScale = 0.25f;
    Game()->GameWin(1);
    EXPECT_NEAR(FramesUntilOpen<PanelWin>(), 120, 2);
}

TEST_F(LevelRunTest, TinyDelayDecidesWithinTheCall) {
    // No frame runs before the check, so the decision cannot have waited for a timer.
    Game()->GameLose(0.00005f);
    EXPECT_TRUE(IsOpen<PanelLose>());
}

TEST_F(LevelRunTest, ReviveResumesThePlayerAtOnce) {
    Map()->CurrentRoom()->mLeftEnemyCount = 1; // an empty room would be cleared by the revive's check
    Player()->Die();
    ASSERT_TRUE(IsOpen<PanelLose>());
    Player()->Reborn();
    EXPECT_FALSE(Game()->IsGameOver());
    EXPECT_TRUE(Player()->IsActive());
    EXPECT_EQ(Player()->PlayerHP, 7);
}

TEST_F(LevelRunTest, ReloadNeverFiresATimerOfThePreviousRunAndNullsItsObjects) {
    int fired = 0;
    // Due after 0.05 s, within the second frame, so the three frames after the reload would fire
    // it if it had survived.
    TimerManager::Instance()->Schedule([&] { fired++; }, 0.05f, 1, false);
    // Ref handles turn null when their object is destroyed; raw pointers could not be tested after
    // the reload.
    Ref<GameLogic> old(Game());
    Ref<PlayerController> oldPlayer(Player());
    GameManager::Instance()->LoadLevel();
    Engine::Get().RunFrames(3);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(old);
    EXPECT_FALSE(oldPlayer);
    EXPECT_TRUE(Game());
    EXPECT_NE(Game(), old.Get());
}

TEST_F(LevelRunTest, PresetPlayerAndMapAreUsedAsTheyAre) {
    // A second game logic with both preset takes them and loads no template.
    GameObject* holder = GameObject::Create("Preset");
    auto* logic = holder->AddComponent<GameLogic>();
    // Both are set before the first frame, when the new logic takes over as the current game.
    logic->Player = Player();
    logic->Map = Map();
    // Counted after the holder was created, so an equal count later means no map or player was
    // added at the root.
    size_t roots = Engine::Get().ActiveScene().GetRootGameObjects().size();
    Engine::Get().Frame();
    EXPECT_EQ(Game(), logic);
    EXPECT_EQ(Engine::Get().ActiveScene().GetRootGameObjects().size(), roots);
}

TEST_F(LevelRunTest, NativeMessageReachesTheLevelRunByMethodName) {
    GameObject* game = GameObject::Find("Game");
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->SendMessage("onRewardedComplete", "true"));
    EXPECT_TRUE(Logged("onRewardedComplete: true"));
}

// The first level teaches the drag: its first tap (which also starts an aim) finds nothing under
// the cross-hair, and a pointer over the enemy shows where to drag; a drag onto him grabs him and
// retires the pointer.
TEST_F(LevelRunTest, TheFirstTapTakesNothingAndAPointerShowsWhereToDrag) {
    ASSERT_EQ(Map()->transform()->parent()->gameObject()->name, "Level_Guide01");
    Transform* seek = Map()->transform()->Find("Room1/PointerSeek");
    ASSERT_TRUE(seek);
    KickableUnit* grabbed = nullptr;
    Player()->DelGrabbed.Subscribe([&](KickableUnit* u) { grabbed = u; });
    Input::ScriptTap(Time::frameCount, {270, 480}, 3);
    Engine::Get().RunFrames(10);
    EXPECT_TRUE(IsOpen<PanelGame>());
    EXPECT_EQ(grabbed, nullptr);
    EXPECT_FALSE(Player()->IsActing());
    EXPECT_TRUE(seek->gameObject()->activeSelf());

    // The enemy stands about 12 degrees to the right: 80 px of drag at the player's gains.
    Input::ScriptDrag(Time::frameCount, {270, 480}, {350, 480}, 6);
    Engine::Get().RunFrames(12);
    ASSERT_TRUE(grabbed);
    EXPECT_EQ(grabbed->gameObject()->name, "Enemy");
    EXPECT_FALSE(seek->gameObject()->activeSelf());
}
