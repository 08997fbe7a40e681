/*
 * Checks what the main panel shows for a given player state and what its buttons change. Each test
 * sets the player data through Start, then reads the panel's elements by path or calls its click
 * handlers. Reload and RelaunchGame separate what must survive a new scene from what must survive
 * a new launch. The strip of level spots is reduced to a short string, so one comparison covers
 * all five spots.
 */
#include <gtest/gtest.h>

#include "flow/GameConfig.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "publisher/ZelvoUtils.h"
#include "ui/LevelSpot.h"
#include "ui/PanelDebug.h"
#include "ui/PanelMain.h"
#include "ui/PanelSettings.h"
#include "ui/UiGameTest.h"

class PanelMainTest : public UiGameTest {
protected:
    // Each spot as one letter: C current and passed, P passed, . neither, - hidden.
    static std::string Strip() {
        std::string out;
        for (int i = 0; i < 5; ++i) {
            const std::string spot = "PanelMain/Top/Spots/Spot" + std::to_string(i);
            if (!Shown(spot)) {
                out += '-';
                continue;
            }
            const bool passed = Shown(spot + "/Passed");
            const bool pulsing = Ui(spot + "/Current")->GetComponent<TweenAnimation>()->IsPlaying();
            out += pulsing ? (passed ? 'C' : '?') : (passed ? 'P' : '.');
        }
        return out;
    }
    static std::string Label(const std::string& path) { return Ui(path)->GetComponent<Text>()->text; }
};

TEST_F(PanelMainTest, StripShowsTheCurrentPeriodOfFiveLevels) {
    struct Case {
        int level;
        const char* strip;
    };
    // The spot index is (level - 1) % 5: level 12 gives 1, so one spot is passed and the second is
    // current, "PC...". Level 10 gives 4, the last spot, and level 6 starts again at 0.
    for (const Case& c : {Case{1, "C...."}, Case{3, "PPC.."}, Case{5, "PPPPC"}, Case{6, "C...."},
                          Case{10, "PPPPC"}, Case{12, "PC..."}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        Start([&](PlayerData& d) { d.CurrentLevel = c.level; });
        EXPECT_EQ(Label("PanelMain/Top/LevelPill/Number"), std::to_string(c.level));
        EXPECT_EQ(Strip(), c.strip);
        EXPECT_FALSE(Shown("PanelMain/Top/Spots/Spot0/Boss")); // no boss levels in this schedule
        EXPECT_FALSE(Shown("PanelMain/Top/MoreGames"));        // hidden on every opening
    }
}

TEST_F(PanelMainTest, SpotsBeyondThePeriodAreHidden) {
    Start([](PlayerData& d) { d.CurrentLevel = 2; });
    PanelMain* main = Panel<PanelMain>();
    // Levels 1 to 5 fill spots 0 to 4, so a sixth spot has no level to stand for.
    GameObject* spot = GameObject::Create("Spot5", Ui("PanelMain/Top/Spots")->transform());
    spot->AddComponent<RectTransform>();
    spot->AddComponent<LevelSpot>(); // a spot with none of its looks set
    main->Awake();                   // the container is read at creation
    UIManager::Instance()->OpenUI<PanelMain>();
    // Six, not eleven: reading the container again must replace the list, not add to it.
    EXPECT_EQ(main->mLevelSpots.size(), 6u);
    EXPECT_FALSE(spot->activeSelf());
    EXPECT_EQ(Strip(), "PC...");
}

TEST_F(PanelMainTest, WornSkinAndItsPlaceAmongTheOwnedOnes) {
    struct Case {
        std::vector<int> owned;
        int worn;
        const char* label;
        bool changeButton;
    };
    // The label is the worn skin's place, counted from 1, over the number owned: 3 in {0, 3, 5} is
    // "2/3". A worn skin that is not owned has place 0, yet its picture is still shown. With one
    // skin there is nothing to change to, so the button is hidden.
    for (const Case& c :
         {Case{{0}, 0, "1/1", false}, Case{{0, 3, 5}, 3, "2/3", true}, Case{{0, 3}, 4, "0/2", true}}) {
        SCOPED_TRACE(c.label);
        Start([&](PlayerData& d) {
            d.UnlockedRoleIDs = c.owned;
            d.CurrentRoleID = c.worn;
        });
        EXPECT_EQ(Label("PanelMain/Bottom/SkinCard/RoleIndex"), c.label);
        EXPECT_EQ(Shown("PanelMain/Bottom/ChangeSkin"), c.changeButton);
        Image* icon = Ui("PanelMain/Bottom/SkinCard/LegIcon")->GetComponent<Image>();
        ASSERT_NE(icon->sprite, nullptr);
        // The fixed "0" before the number fits only skin numbers of one digit, as used here.
        EXPECT_EQ(icon->sprite->path, "Textures/Icons/SkinIcons/Leg_0" + std::to_string(c.worn));
    }
}

TEST_F(PanelMainTest, ChangeSkinWearsTheNextOwnedSkinAndReportsIt) {
    Start([](PlayerData& d) {
        d.UnlockedRoleIDs = {0, 3, 5};
        // Skin 5 is the last one owned, so the next wraps round to the first, skin 0.
        d.CurrentRoleID = 5;
    });
    TapOn("PanelMain/Bottom/ChangeSkin");
    EXPECT_TRUE(IsOpen<PanelMain>()); // a tap on the interface does not start play
    EXPECT_EQ(PlayerData::Instance()->CurrentRoleID, 0);
    EXPECT_EQ(Label("PanelMain/Bottom/SkinCard/RoleIndex"), "1/3");
    ASSERT_EQ(Events("changeSkin").size(), 1u);
    EXPECT_EQ(Events("changeSkin")[0].at("roleId"), "0");
    // The choice must be stored, not just held in memory, to be there after a new launch.
    RelaunchGame();
    EXPECT_EQ(PlayerData::Instance()->CurrentRoleID, 0);
}

TEST_F(PanelMainTest, SettingsButtonOpensSettingsAndTheDebugPanelInDebugBuilds) {
    Start();
    TapOn("PanelMain/Top/Settings");
    EXPECT_TRUE(IsOpen<PanelSettings>());
    EXPECT_FALSE(IsOpen<PanelDebug>());
    // Set after the panel is open, so the flag has to be read at the click. It is put back before
    // the check, as the configuration is a shared instance.
    GameConfig::Instance()->IsDebug = true;
    Panel<PanelMain>()->OnClickSettings();
    GameConfig::Instance()->IsDebug = false;
    EXPECT_TRUE(IsOpen<PanelDebug>());
}

// The dot shows only during the second launch, until the entry is clicked.
TEST_F(PanelMainTest, MoreGamesDotFollowsLaunchesAndClicks) {
    Start();
    // Reads the dot's own flag, not Shown, because the More Games entry around it is hidden on
    // opening.
    EXPECT_FALSE(Panel<PanelMain>()->notificationImg->gameObject()->activeSelf()); // first launch
    RelaunchGame();
    PanelMain* main = Panel<PanelMain>();
    EXPECT_TRUE(main->notificationImg->gameObject()->activeSelf());
    main->OnClickMoreGame();
    EXPECT_FALSE(main->notificationImg->gameObject()->activeSelf());
    EXPECT_EQ(Events("click_recommendation").size(), 1u);
    // A new scene in the same launch must not bring the dot back after the click.
    Reload();
    EXPECT_FALSE(Panel<PanelMain>()->notificationImg->gameObject()->activeSelf());
}
