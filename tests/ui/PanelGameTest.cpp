#include <gtest/gtest.h>

#include <cmath>

#include "flow/GameConfig.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "publisher/ZelvoInterstitialTimer.h"
#include "ui/PanelDebug.h"
#include "ui/PanelGame.h"
#include "ui/UiGameTest.h"

// The HUD of the shipped game scene, opened as the first tap opens it.
class PanelGameTest : public UiGameTest {
protected:
    void SetUp() override {
        UiGameTest::SetUp();
        Start([](PlayerData& d) { d.CurrentLevel = 1; });
        hud = UIManager::Instance()->OpenUI<PanelGame>();
        ASSERT_NE(hud, nullptr);
    }
    static const char* Badge() {
        if (Shown("PanelGame/TripleKill")) return "triple";
        if (Shown("PanelGame/DoubleKill")) return "double";
        return "none";
    }
    PanelGame* hud = nullptr;
};

TEST_F(PanelGameTest, CrossHairShowsOneLookWhileAiming) {
    EXPECT_FALSE(Shown("PanelGame/Cross"));
    hud->ShowCross(true);
    EXPECT_TRUE(Shown("PanelGame/Cross"));
    EXPECT_FALSE(Shown("PanelGame/Cross/Locked"));
    EXPECT_FALSE(Shown("PanelGame/Cross/Forbidden"));
    for (bool locked : {true, false, true}) {
        hud->SetCrossLocked(locked);
        EXPECT_EQ(Shown("PanelGame/Cross/Locked"), locked);
        EXPECT_EQ(Shown("PanelGame/Cross/Forbidden"), !locked);
    }
    hud->ShowCross(false);
    EXPECT_FALSE(Shown("PanelGame/Cross"));
    hud->ShowCross(true); // shown again: no stale look from the last drag
    EXPECT_FALSE(Shown("PanelGame/Cross/Locked"));
}

TEST_F(PanelGameTest, EnemyCountOrNextRoomHint) {
    struct Case {
        int count;
        bool last;
        bool counter, hint;
        const char* label;
    };
    for (const Case& c : {Case{3, false, true, false, "3"}, Case{1, true, true, false, "1"},
                          Case{0, false, false, true, "0"}, Case{0, true, true, false, "0"}}) {
        hud->UpdateEnemyCount(c.count, c.last);
        SCOPED_TRACE(testing::Message() << c.count << (c.last ? " in the last room" : ""));
        EXPECT_EQ(Shown("PanelGame/Top/EnemyCount"), c.counter);
        EXPECT_EQ(Shown("PanelGame/Top/ToNextRoom"), c.hint);
        EXPECT_EQ(hud->mTxtEnemyCount->text, c.label);
    }
}

// Kills closer than 1 s add up; the badge shows 1 s after the last kill and goes 1.8 s later.
TEST_F(PanelGameTest, KillStreaksShowDoubleAndTripleBadges) {
    struct Step {
        float wait; // seconds before this count arrives
        int count;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* badge; // 1 s after the last step
    };
    const std::vector<Case> cases = {
        {"single kill", {{0, 4}, {0.5f, 3}}, "none"},
        {"two kills 0.8 s apart", {{0, 4}, {0.2f, 3}, {0.8f, 2}}, "double"},
        {"a third 0.9 s later", {{0, 4}, {0.2f, 3}, {0.8f, 2}, {0.9f, 1}}, "triple"},
        {"four in a chain", {{0, 5}, {0.2f, 4}, {0.5f, 3}, {0.5f, 2}, {0.5f, 1}}, "triple"},
        {"two at once", {{0, 6}, {0.2f, 4}}, "double"},
        {"kills 1.2 s apart", {{0, 3}, {0.2f, 2}, {1.2f, 1}}, "none"},
        {"a new room's higher count is a new baseline", {{0, 1}, {0.2f, 0}, {1.5f, 5}, {0.2f, 4}}, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hud->mMultiKillCount = -1;
        hud->mMultiKillMax = 0;
        for (const Step& s : c.steps) {
            Seconds(s.wait);
            hud->UpdateEnemyCount(s.count, false);
        }
        Seconds(0.9f);
        EXPECT_STREQ(Badge(), "none"); // not before the second is up
        Seconds(0.2f);
        EXPECT_STREQ(Badge(), c.badge);
        Seconds(1.9f);
        EXPECT_STREQ(Badge(), "none");
    }
}

TEST_F(PanelGameTest, HitFlashLastsATenthOfASecondAfterTheLastHit) {
    hud->HitBlink();
    EXPECT_TRUE(Shown("PanelGame/HitMask"));
    Frames(2);
    hud->HitBlink(); // a second hit within 0.1 s
    Frames(2);
    EXPECT_TRUE(Shown("PanelGame/HitMask"));
    Frames(2);
    EXPECT_FALSE(Shown("PanelGame/HitMask"));
}

// The bar fills in real time: bullet time's slow clock does not slow it.
TEST_F(PanelGameTest, BulletTimeBarFillsInRealTimeWithTheTapHint) {
    Time::timeScale = 0.2f;
    hud->StartBTCounter(2);
    EXPECT_TRUE(Shown("PanelGame/BulletTime/Tap"));
    Image* bar = hud->mImgBTBar.Get();
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    Seconds(1);
    EXPECT_GT(bar->fillAmount(), 0.5f); // on game time at 0.2 it would be a fifth of the way
    EXPECT_LT(bar->fillAmount(), 1);
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
    hud->StartBTCounter(2); // a restart empties it again
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    hud->EndBTCounter();
    Seconds(1);
    EXPECT_FALSE(Shown("PanelGame/BulletTime"));
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0); // stopped where it stood
    Time::timeScale = 1;
    UIManager::Instance()->OpenUI<PanelGame>(); // opening hides the indicator
    EXPECT_FALSE(Shown("PanelGame/BulletTime"));
}

TEST_F(PanelGameTest, TutorialArrowPointsAtTheEnemyOnTheFirstLevelOnly) {
    struct Case {
        int level;
        bool locked;
        Vector2 cam;
        bool shown;
        float angle; // about z, when shown
    };
    const Case cases[] = {
        {1, false, {0, 500}, true, 270},       // looking up, enemy below: the arrow points down
        {1, false, {-300, -110}, true, 20.1f}, // looking left of the enemy: it leans right
        {1, false, {300, -110}, true, 159.9f}, // looking right of it: it leans left
        {1, true, {0, 500}, false, 0},         // locked on: no arrow
        {1, false, {100, -100}, false, 0},     // within 150 of the reference: no arrow
        {2, false, {0, 500}, false, 0},        // later levels never show it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " cam " << c.cam.x << "," << c.cam.y);
        PlayerData::Instance()->CurrentLevel = c.level;
        hud->mGoArrow->SetActive(true);
        hud->ArrowTargetEnemy(c.locked, c.cam);
        EXPECT_EQ(Shown("PanelGame/Arrow"), c.shown);
        if (!c.shown) continue;
        float z = hud->mGoArrow->transform()->localEulerAngles().z;
        EXPECT_NEAR(std::fmod(z + 360, 360), c.angle, 0.5f);
    }
}

TEST_F(PanelGameTest, StartGameReportsTheLevelAndStartsThePlayClock) {
    PlayerData::Instance()->CurrentLevel = 7;
    Seconds(3);
    hud->StartGame();
    ASSERT_EQ(Events("stage_start").size(), 1u);
    EXPECT_EQ(Events("stage_start")[0].at("stage_level"), "7");
    Seconds(2);
    EXPECT_EQ(ZelvoInterstitialTimer::Instance()->TimeDiff(), "2");
}

TEST_F(PanelGameTest, DebugButtonOnlyInDebugBuilds) {
    EXPECT_FALSE(Shown("PanelGame/Top/Debug")); // the shipped configuration is not a debug build
    GameConfig::Instance()->IsDebug = true;
    Reload();
    UIManager::Instance()->OpenUI<PanelGame>();
    GameConfig::Instance()->IsDebug = false;
    ASSERT_TRUE(Shown("PanelGame/Top/Debug"));
    const int layers = UIManager::Instance()->mUILayerCount;
    TapOn("PanelGame/Top/Debug");
    EXPECT_TRUE(IsOpen<PanelDebug>());
    EXPECT_EQ(UIManager::Instance()->mUILayerCount, layers + 1); // opened once per tap
}

// One heart per configured hit point, centred under the counter; each hit empties the last
// full one; a revive fills them all again.
TEST_F(PanelGameTest, HeartsShowTheHitPointsAndEmptyOneByOneOnHits) {
    PlayerController* player = Player();
    ASSERT_NE(player, nullptr);
    const int max = player->MaxHP();
    ASSERT_GE(max, 3);
    hud->SetHitPoints(player->PlayerHP, max);
    auto full = [](int i) { return Shown("PanelGame/Top/Hearts/Heart" + std::to_string(i) + "/Full"); };
    auto slot = [](int i) { return Shown("PanelGame/Top/Hearts/Heart" + std::to_string(i)); };
    for (int i = 0; i < max; ++i)
        EXPECT_TRUE(full(i)) << i;
    EXPECT_FALSE(slot(max)) << "no socket past the hit points";
    auto x = [](int i) {
        return Ui("PanelGame/Top/Hearts/Heart" + std::to_string(i))
            ->GetComponent<RectTransform>()
            ->anchoredPosition()
            .x;
    };
    EXPECT_FLOAT_EQ(x(0), -x(max - 1));

    player->Hit();
    player->Hit();
    for (int i = 0; i < max; ++i) {
        EXPECT_TRUE(slot(i)) << i;
        EXPECT_EQ(full(i), i < max - 2) << i;
    }
    player->Reborn();
    for (int i = 0; i < max; ++i)
        EXPECT_TRUE(full(i)) << i;
}

// Nothing of the HUD shows through a result panel; a revive brings it back.
TEST_F(PanelGameTest, ResultPanelsHideTheTopOfTheHud) {
    hud->UpdateEnemyCount(2, false);
    ASSERT_TRUE(Shown("PanelGame/Top/EnemyCount"));
    Game()->DelayLose();
    EXPECT_FALSE(Shown("PanelGame/Top"));
    Game()->GameContinue();
    EXPECT_TRUE(Shown("PanelGame/Top/EnemyCount"));
    Game()->DelayWin();
    EXPECT_FALSE(Shown("PanelGame/Top"));
}
