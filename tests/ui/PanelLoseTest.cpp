#include <gtest/gtest.h>

#include "map/MapManager.h"
#include "platform/ui/Button.h"
#include "publisher/ZelvoInterstitialTimer.h"
#include "ui/PanelGame.h"
#include "ui/PanelLose.h"
#include "ui/UiGameTest.h"

// A death in play on level 7 (the stored level is not advanced by a loss).
class PanelLoseTest : public UiGameTest {
protected:
    void SetUp() override {
        UiGameTest::SetUp();
        Start([](PlayerData& d) { d.CurrentLevel = 7; });
        Seconds(1);
        StartPlayThenDie();
    }
    void StartPlayThenDie() {
        ZelvoInterstitialTimer::Instance()->StartGame();
        Seconds(2);
        // The shipped template's room has no enemy, so the map would call it cleared on waking:
        // this test is about the player and the panel.
        GameManager::Instance()->CurMap->DelClear = nullptr;
        Player()->PlayerHP = 1;
        Player()->Hit();
        Frames(1);
        ASSERT_TRUE(IsOpen<PanelLose>());
    }
};

TEST_F(PanelLoseTest, OpensInItsReviveFormAndReportsTheLoss) {
    EXPECT_TRUE(Shown("PanelLose/Reborn"));
    EXPECT_FALSE(Shown("PanelLose/Restart"));
    EXPECT_TRUE(Shown("PanelLose/No/NoThanks")); // the decline button at once
    ASSERT_EQ(Events("stage_failure").size(), 1u);
    EXPECT_EQ(Events("stage_failure")[0].at("stage_level"), "7");
    ASSERT_EQ(Events("ad_button_show").size(), 1u);
    EXPECT_EQ(Events("ad_button_show")[0].at("ad_position"), "failure_reborn");

    Panel<PanelLose>()->HideReborn();
    EXPECT_FALSE(Shown("PanelLose/Reborn"));
    EXPECT_TRUE(Shown("PanelLose/Restart"));
    EXPECT_FALSE(Shown("PanelLose/No/NoThanks"));
}

TEST_F(PanelLoseTest, ReviveRestoresHitPointsAndPlayAndRestartsThePlayClock) {
    for (int revive = 0; revive < 2; ++revive) {
        SCOPED_TRACE(revive);
        Ui("PanelLose/Reborn")->GetComponent<Button>()->OnPointerClick({}); // checked before the next step
        EXPECT_FALSE(IsOpen<PanelLose>());
        EXPECT_EQ(Player()->PlayerHP, 7);
        EXPECT_TRUE(Player()->IsActive());
        EXPECT_FALSE(Game()->IsGameOver());
        EXPECT_EQ(ZelvoInterstitialTimer::Instance()->TimeDiff(), "0");
        EXPECT_EQ(PlayerData::Instance()->CurrentLevel, 7);
        StartPlayThenDie(); // the panel opens afresh at the next death
    }
}

TEST_F(PanelLoseTest, DeclineReportsTheTimeAndReplaysTheSameLevel) {
    Ref<PanelLose> before(Panel<PanelLose>());
    TapOn("PanelLose/No/NoThanks");
    Frames(2);
    EXPECT_FALSE(before); // the scene was loaded again
    ASSERT_EQ(Events("stage_time").size(), 1u);
    EXPECT_EQ(Events("stage_time")[0].at("stage_level"), "7");
    EXPECT_EQ(Events("stage_time")[0].at("time_long"), "2");
    EXPECT_EQ(PlayerData::Instance()->CurrentLevel, 7);
    EXPECT_TRUE(IsOpen<PanelMain>());
}

TEST_F(PanelLoseTest, RestartReplaysTheSameLevel) {
    Panel<PanelLose>()->HideReborn();
    Ref<PanelLose> before(Panel<PanelLose>());
    TapOn("PanelLose/Restart");
    Frames(2);
    EXPECT_FALSE(before);
    EXPECT_TRUE(Events("stage_time").empty());
    EXPECT_EQ(PlayerData::Instance()->CurrentLevel, 7);
}
