#include <gtest/gtest.h>

#include "map/DelayShow.h"
#include "platform/native/IOSBridge.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "publisher/ZelvoInterstitialTimer.h"
#include "ui/PanelWin.h"
#include "ui/UiGameTest.h"

// The win panel as the level run opens it: the stored level already advanced past the won one.
class PanelWinTest : public UiGameTest {
protected:
    void Win(int wonLevel, std::vector<int> owned = {0}) {
        Start([&](PlayerData& d) {
            d.CurrentLevel = wonLevel;
            d.UnlockedRoleIDs = owned;
            d.CurrentRoleID = owned.front();
        });
        OpenWin();
    }
    void OpenWin() {
        PlayerData::Instance()->AddLevel();
        panel = UIManager::Instance()->OpenUI<PanelWin>();
        ASSERT_NE(panel, nullptr);
        Frames(1);
    }
    static std::string Percent() { return Ui("PanelWin/Percent")->GetComponent<Text>()->text; }
    static bool Owns(int id) { return PlayerData::Instance()->IsUnlocked(id); }
    PanelWin* panel = nullptr;
};

TEST_F(PanelWinTest, OfferedSkinAndHowItIsClaimed) {
    struct Case {
        int won;
        std::vector<int> owned;
        bool free, video, next;
        const char* percent;
    };
    const Case cases[] = {
        {1, {0}, true, false, true, "NEW SKIN"},
        {2, {0, 1}, false, true, true, "NEW SKIN"},
        {9, {0, 1, 2}, false, true, true, "NEW SKIN"},
        {4, {0, 1, 2, 3, 4, 5}, false, false, false, "TO BE CONTINUED"}, // the next button after 0.5 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "won level " << c.won << " owning " << c.owned.size());
        Win(c.won, c.owned);
        EXPECT_EQ(Shown("PanelWin/Buttons/NormalGet"), c.free);
        EXPECT_EQ(Shown("PanelWin/Buttons/Free"), c.free);
        EXPECT_EQ(Shown("PanelWin/Buttons/AdGet"), c.video);
        EXPECT_EQ(Shown("PanelWin/Obtain"), c.free || c.video);
        EXPECT_EQ(Shown("PanelWin/Next/NextLevel"), c.next);
        EXPECT_EQ(Percent(), c.percent);
        Seconds(0.6f);
        EXPECT_TRUE(Shown("PanelWin/Next/NextLevel"));
        const bool offered = c.free || c.video;
        EXPECT_EQ(panel->mUnlockedRoleID == -1, !offered);
        EXPECT_EQ(Shown("PanelWin/Show/LegBG"), !offered); // the full picture of a skin already worn
        ASSERT_EQ(Events("stage_success").size(), 1u);
        EXPECT_EQ(Events("stage_success")[0].at("stage_level"), std::to_string(c.won));
        EXPECT_EQ(Events("stage_time")[0].at("stage_level"), std::to_string(c.won));
    }
}

TEST_F(PanelWinTest, FreeClaimAfterTheFirstLevelWearsTheSkinAtOnce) {
    Win(1);
    const int offered = panel->mUnlockedRoleID;
    ASSERT_NE(offered, -1);
    TapOn("PanelWin/Buttons/NormalGet");
    EXPECT_TRUE(Owns(offered));
    EXPECT_EQ(PlayerData::Instance()->CurrentRoleID, offered);
    EXPECT_FALSE(Shown("PanelWin/Buttons/NormalGet"));
    EXPECT_TRUE(Shown("PanelWin/Show/NewEffect"));
    EXPECT_TRUE(Shown("PanelWin/Show/LegBG"));
    RelaunchGame();
    EXPECT_TRUE(Owns(offered));
}

// Through the desktop stand-in's rewarded video: one video grants one skin, a skipped one none,
// and a result arriving after the panel went grants nothing and reaches no panel.
TEST_F(PanelWinTest, VideoClaimGrantsExactlyOncePerWatchedVideo) {
    Win(3, {0, 1});
    const int offered = panel->mUnlockedRoleID;
    TapOn("PanelWin/Buttons/AdGet");
    EXPECT_FALSE(DesktopSdk::Get()->IsVideoPlaying()); // not loaded yet: the tap does nothing
    WaitForVideo();

    TapOn("PanelWin/Buttons/AdGet");
    ASSERT_TRUE(DesktopSdk::Get()->IsVideoPlaying());
    panel->OnClickAdGet(); // a second press while the video plays
    EXPECT_EQ(ZVAdClient::RewardVideoComplete.Count(), 1u);
    EndVideo(false);
    EXPECT_FALSE(Owns(offered));
    EXPECT_TRUE(Shown("PanelWin/Buttons/AdGet")); // a skipped video leaves the offer up
    EXPECT_EQ(ZVAdClient::RewardVideoComplete.Count(), 0u);

    WaitForVideo();
    TapOn("PanelWin/Buttons/AdGet");
    EndVideo(true);
    EXPECT_TRUE(Owns(offered));
    EXPECT_EQ(PlayerData::Instance()->CurrentRoleID, offered);
    EXPECT_FALSE(Shown("PanelWin/Buttons/AdGet"));
    const auto owned = PlayerData::Instance()->UnlockedRoleIDs;
    ZVAdClient::RewardVideoComplete.Invoke(true); // a stray second result
    Frames(2);
    EXPECT_EQ(PlayerData::Instance()->UnlockedRoleIDs, owned);
}

TEST_F(PanelWinTest, LeavingWhileAVideoPlaysGrantsNothing) {
    Win(3, {0, 1});
    const int offered = panel->mUnlockedRoleID;
    WaitForVideo();
    TapOn("PanelWin/Buttons/AdGet");
    ASSERT_TRUE(DesktopSdk::Get()->IsVideoPlaying());
    Reload(); // the level changes under the video
    EXPECT_EQ(ZVAdClient::RewardVideoComplete.Count(), 0u);
    EndVideo(true);
    EXPECT_FALSE(Owns(offered));
}

// Wins since the launch: the 4th of the first launch, the 1st of every later one.
TEST_F(PanelWinTest, ReviewPromptRuleAcrossLaunches) {
    struct Launch {
        int wins;
        std::vector<int> promptedAt; // win numbers that asked for a review
    };
    const Launch launches[] = {{5, {4}}, {3, {1}}, {2, {1}}};
    bool first = true;
    for (const Launch& l : launches) {
        if (first) {
            Start();
        } else {
            RelaunchGame();
        }
        first = false;
        std::vector<int> prompted;
        for (int w = 1; w <= l.wins; ++w) {
            const int before = IOSBridge::ReviewRequestCount();
            OpenWin();
            if (IOSBridge::ReviewRequestCount() > before) prompted.push_back(w);
            Reload();
        }
        EXPECT_EQ(prompted, l.promptedAt);
    }
}

TEST_F(PanelWinTest, NextLevelReportsContinueAndLoadsTheStoredLevel) {
    Win(4, {0, 1});
    Seconds(0.1f);
    TapOn("PanelWin/Next/NextLevel");
    Frames(2);
    EXPECT_EQ(PlayerData::Instance()->CurrentLevel, 5);
    EXPECT_TRUE(IsOpen<PanelMain>());
    const auto calls = DesktopSdk::Get()->CallLog();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "U3D_OnContinueGame()"), calls.end());
}

// The progress mode: each step adds ProgressPerLevel (16), capped at 100.
TEST_F(PanelWinTest, ProgressStepFillsTheBarAndOffersTheClaimOnlyWhenComplete) {
    struct Case {
        int from;
        const char* gain;
        const char* percent;
        bool complete;
    };
    for (const Case& c : {Case{96, "+4%", "100%", true}, Case{20, "+16%", "36%", false}}) {
        SCOPED_TRACE(c.from);
        Win(2, {0});
        PlayerData::Instance()->UnlockProgress = c.from;
        panel->mHasGet = false; // the in-progress state
        panel->OnClickNormalGet();
        EXPECT_EQ(Ui("PanelWin/AddPercent")->GetComponent<Text>()->text, c.gain);
        EXPECT_EQ(Percent(), c.percent);
        Image* bar = panel->mImgNewLegBar.Get();
        EXPECT_NEAR(bar->fillAmount(), c.from * 0.01f, 1e-4);
        Seconds(1.1f);
        EXPECT_NEAR(bar->fillAmount(), std::atoi(c.percent) * 0.01f, 1e-4);
        EXPECT_EQ(panel->mHasGet, c.complete);
        EXPECT_EQ(Shown("PanelWin/Buttons/AdGet"), c.complete);
        EXPECT_TRUE(Shown("PanelWin/Next/NextLevel"));
    }
}
