#include <gtest/gtest.h>

#include "map/MapManager.h"
#include "platform/ui/Text.h"
#include "ui/PanelGame.h"
#include "ui/PanelWin.h"
#include "ui/UiGameTest.h"

// A player's round, all through the pointer: the main panel, a tap into play, the win, the
// skin claimed by a rewarded video of the desktop stand-in, and on to the next level.
class WholeLoopTest : public UiGameTest {};

TEST_F(WholeLoopTest, MainPlayWinClaimByVideoNextLevel) {
    Start([](PlayerData& d) { d.CurrentLevel = 2; });
    ASSERT_TRUE(IsOpen<PanelMain>());
    const std::vector<int> ownedBefore = PlayerData::Instance()->UnlockedRoleIDs;

    TapWorld();
    EXPECT_FALSE(IsOpen<PanelMain>());
    EXPECT_TRUE(IsOpen<PanelGame>());
    // The rooms are the map's to play (its bot does it in its own test); here the map reports
    // the level cleared once play is under way.
    Seconds(0.5f);
    GameManager::Instance()->CurMap->DelClear(1.0f);
    for (int i = 0; i < 90 && !IsOpen<PanelWin>(); ++i)
        Frames(1);
    ASSERT_TRUE(IsOpen<PanelWin>());
    EXPECT_EQ(PlayerData::Instance()->CurrentLevel, 3);

    const int offered = Panel<PanelWin>()->mUnlockedRoleID;
    ASSERT_NE(offered, -1);
    WaitForVideo();
    TapOn("PanelWin/Buttons/AdGet");
    ASSERT_TRUE(DesktopSdk::Get()->IsVideoPlaying());
    EndVideo(true);
    EXPECT_EQ(PlayerData::Instance()->CurrentRoleID, offered);

    TapOn("PanelWin/Next/NextLevel");
    Frames(2);
    EXPECT_TRUE(IsOpen<PanelMain>());
    EXPECT_EQ(Ui("PanelMain/Top/LevelPill/Number")->GetComponent<Text>()->text, "3");

    // What is stored survives a restart of the app.
    RelaunchGame();
    PlayerData* data = PlayerData::Instance();
    EXPECT_EQ(data->CurrentLevel, 3);
    std::vector<int> owned = ownedBefore;
    owned.push_back(offered);
    EXPECT_EQ(data->UnlockedRoleIDs, owned);
    EXPECT_EQ(data->CurrentRoleID, offered);
}

TEST_F(WholeLoopTest, AnalyticsOfTheRoundInOrder) {
    Start([](PlayerData& d) { d.CurrentLevel = 2; });
    TapWorld();
    Seconds(0.5f);
    GameManager::Instance()->CurMap->DelClear(1.0f);
    Seconds(1.2f);
    ASSERT_TRUE(IsOpen<PanelWin>());
    std::vector<std::string> names;
    for (const auto& [name, attributes] : events) {
        if (name == "stage_start" || name == "stage_success" || name == "stage_time" ||
            name == "ad_button_show")
            names.push_back(name + ":" +
                            attributes.at(name == "ad_button_show" ? "ad_position" : "stage_level"));
    }
    // The offer is shown (and reported) as the panel opens, before the result.
    const std::vector<std::string> expected = {"stage_start:2", "ad_button_show:get_new_arm",
                                               "stage_success:2", "stage_time:2"};
    EXPECT_EQ(names, expected);
    const int seconds = std::stoi(Events("stage_time")[0].at("time_long")); // whole seconds of play
    EXPECT_GE(seconds, 1);
    EXPECT_LE(seconds, 2);
}
