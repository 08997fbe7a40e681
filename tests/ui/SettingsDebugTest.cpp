/*
 * Drives the settings and debug panels inside the launched game and checks what reaches the stored
 * settings, the progress record and the audio manager. The fixture tests call Start first, since
 * the panels and managers they use are reached through the running game. They then tap through the
 * pointer or call a panel's methods directly, stepping frames where the effect needs them.
 * RelaunchGame drops the loaded records, so checks after it see only what was stored. The last
 * test formats numbers without the game.
 */
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "framework/TimerManager.h"
#include "platform/clock/CultureInfo.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/InputCell.h"
#include "ui/PanelDebug.h"
#include "ui/PanelSettings.h"
#include "ui/UIBackKey.h"
#include "ui/UIToggleSwap.h"
#include "ui/UiGameTest.h"
#include "ui/ValueCell.h"

class SettingsDebugTest : public UiGameTest {
protected:
    static void OpenSettings() { UIManager::Instance()->OpenUI<PanelSettings>(); }
    // The lookup finds only objects that are shown, so a switch turned off reads as false here
    // while its Off sign becomes findable.
    static bool SoundSignOn() { return Shown("PanelSettings/Box/Rows/Sound/Switch/On"); }
};

TEST_F(SettingsDebugTest, SwitchesPersistAcrossLaunchesAndReachTheAudioManager) {
    Start();
    OpenSettings();
    EXPECT_TRUE(SoundSignOn()); // sound is on by default
    TapOn("PanelSettings/Box/Rows/Sound/Switch");
    EXPECT_FALSE(SoundSignOn());
    EXPECT_TRUE(Shown("PanelSettings/Box/Rows/Sound/Switch/Off"));
    EXPECT_FALSE(Settings::Instance()->GetBool(SettingKey::Toggle_Sound));
    EXPECT_FALSE(AudioManager::Instance()->mIsSoundOn);
    TapOn("PanelSettings/Box/Rows/Vibrate/Switch");
    EXPECT_FALSE(AudioManager::Instance()->mIsVibrateOn);

    RelaunchGame();
    EXPECT_FALSE(AudioManager::Instance()->mIsSoundOn); // applied when the level starts
    OpenSettings();
    EXPECT_FALSE(SoundSignOn());
    EXPECT_FALSE(Settings::Instance()->GetBool(SettingKey::Toggle_Sound)); // opening stores what it shows
    TapOn("PanelSettings/Box/Rows/Sound/Switch");
    TapOn("PanelSettings/Box/Rows/Sound/Switch"); // twice: back where it was, each step stored
    EXPECT_FALSE(Settings::Instance()->GetBool(SettingKey::Toggle_Sound));
    // The third tap is the odd one: stored false, then true, then false again, and now true.
    TapOn("PanelSettings/Box/Rows/Sound/Switch");
    EXPECT_TRUE(AudioManager::Instance()->mIsSoundOn);
    RelaunchGame();
    EXPECT_TRUE(Settings::Instance()->GetBool(SettingKey::Toggle_Sound));
    // Sound was switched back on and vibration was not, so each switch must come back with its own
    // value.
    EXPECT_FALSE(Settings::Instance()->GetBool(SettingKey::Toggle_Vibrate));
}

TEST_F(SettingsDebugTest, BackKeyOpensAndClosesTheSettings) {
    Start();
    Input::BackPressed();
    // The key press takes effect only when a frame runs, so the panel state is checked after it.
    Frames(1);
    EXPECT_TRUE(IsOpen<PanelSettings>());
    EXPECT_EQ(UIManager::Instance()->mUILayerCount, 2); // over the main panel
    Input::BackPressed();
    Frames(1);
    EXPECT_FALSE(IsOpen<PanelSettings>());
    EXPECT_EQ(UIManager::Instance()->mUILayerCount, 1);
    TapOn("PanelMain/Top/Settings");
    TapOn("PanelSettings/Box/Close");
    EXPECT_FALSE(IsOpen<PanelSettings>());
    EXPECT_TRUE(IsOpen<PanelMain>());
}

TEST_F(SettingsDebugTest, SkinByNumberClampsToTheOfferList) {
    struct Case {
        const char* input;
        int worn; // -1: unchanged
    };
    // The typed number is a zero-based index into this list, not a skin ID: "2" wears ID 3.
    // Out-of-range input is clamped, so "99" becomes index 3 (ID 4) and "-5" becomes index 0 (ID
    // 1). Starting from 0, which is not in the list, makes the first case a visible change.
    Start([](PlayerData& d) {
        d.SkinIDList = {1, 2, 3, 4};
        d.CurrentRoleID = 0;
    });
    PanelDebug* debug = UIManager::Instance()->OpenUI<PanelDebug>();
    for (const Case& c : {Case{"99", 4}, Case{"-5", 1}, Case{"2", 3}, Case{"abc", -1}, Case{"", -1},
                          Case{"1x", -1}, Case{"+1", 2}}) {
        SCOPED_TRACE(c.input);
        // The cases share one record, so an unchanged result is measured against the previous
        // case: "abc" must leave the 3 that "2" set.
        const int before = PlayerData::Instance()->CurrentRoleID;
        debug->mRoleInput->mInput->SetText(c.input);
        debug->mRoleInput->OnClickDone();
        EXPECT_EQ(PlayerData::Instance()->CurrentRoleID, c.worn < 0 ? before : c.worn);
    }
    // Skin 4 was worn only in the first case and must still count as unlocked after other skins
    // were chosen.
    EXPECT_TRUE(PlayerData::Instance()->IsUnlocked(4));
    PlayerData::Instance()->SkinIDList.clear(); // nothing to clamp into: nothing happens
    debug->ChooseRole("1");
    // 2 is what the last case, "+1", left worn.
    EXPECT_EQ(PlayerData::Instance()->CurrentRoleID, 2);
}

TEST_F(SettingsDebugTest, LevelByNumberBuildsItWithoutSavingAndRefusesLevelsBelowOne) {
    // Start saves the edited record, so 3 is the level the relaunch at the end reads back.
    Start([](PlayerData& d) { d.CurrentLevel = 3; });
    PanelDebug* debug = UIManager::Instance()->OpenUI<PanelDebug>();
    for (const char* refused : {"0", "-2", "twelve"}) {
        debug->ChooseLevel(refused);
        // Gives a wrongly accepted level time to reload the scene before the checks.
        Frames(2);
        EXPECT_EQ(PlayerData::Instance()->CurrentLevel, 3) << refused;
        EXPECT_TRUE(Game()) << refused; // the level run was not rebuilt
    }
    debug->mLevelInput->mInput->SetText("12");
    debug->mLevelInput->OnClickDone();
    Frames(2);
    EXPECT_EQ(PlayerData::Instance()->CurrentLevel, 12);
    EXPECT_TRUE(IsOpen<PanelMain>());
    EXPECT_EQ(Ui("PanelMain/Top/LevelPill/Number")->GetComponent<Text>()->text, "12");
    RelaunchGame(); // quit with no other save: the saved level is back
    EXPECT_EQ(PlayerData::Instance()->CurrentLevel, 3);
}

TEST_F(SettingsDebugTest, RestartClearsPendingTimersAndRunsTheLaunchAgain) {
    Start();
    int fired = 0;
    auto timer = TimerManager::Instance()->CreateTimerUnit();
    timer->StartCD([&fired] { ++fired; }, 0.02f, 1, false, false); // due in the very next frame
    UIManager::Instance()->OpenUI<PanelDebug>()->Restart();
    // Thirty frames, far past the timer's 0.02 seconds, so a surviving timer would have fired;
    // they also carry the launch scene through to the game.
    Seconds(1);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(Engine::Get().ActiveScene().name(), "Game"); // through the launch scene
    EXPECT_TRUE(IsOpen<PanelMain>());
}

TEST_F(SettingsDebugTest, ClearPrefsForgetsEveryKeyAndQuits) {
    Start();
    Preferences::SetInt("probe", 3);
    UIManager::Instance()->OpenUI<PanelDebug>()->ClearPrefs();
    EXPECT_FALSE(Preferences::HasKey("probe"));
    EXPECT_TRUE(Engine::Get().quitRequested());
}

TEST_F(SettingsDebugTest, SliderRowShowsTheStoredValueWithinItsRange) {
    Start();
    // Stored before the panel opens, because the row takes its value from the settings on opening.
    Settings::Instance()->SetFloat(SettingKey::Value_MoveSpeed, 40); // outside 2..16
    PanelDebug* debug = UIManager::Instance()->OpenUI<PanelDebug>();
    ASSERT_EQ(debug->mValueCells.size(), 1u);
    ValueCell* cell = debug->mValueCells[0].Get();
    // The range a stored speed is held to on load is the slider's.
    const Settings::ValueRange range = Settings::RangeOf(SettingKey::Value_MoveSpeed);
    EXPECT_FLOAT_EQ(cell->valueBar->minValue, range.min);
    EXPECT_FLOAT_EQ(cell->valueBar->maxValue, range.max);
    // Only the display is clamped: the slider stops at 16 while the stored 40 stays until the
    // slider moves.
    EXPECT_FLOAT_EQ(cell->valueBar->value(), 16);
    EXPECT_EQ(cell->valueText->text, "16");
    EXPECT_FLOAT_EQ(Settings::Instance()->GetFloat(SettingKey::Value_MoveSpeed), 40); // not yet moved
    cell->valueBar->SetValue(7.25f);
    EXPECT_FLOAT_EQ(Settings::Instance()->GetFloat(SettingKey::Value_MoveSpeed), 7.25f);
    // The setting keeps the full 7.25; only the text is rounded.
    EXPECT_EQ(cell->valueText->text, "7.2");
    UIManager::Instance()->OpenUI<PanelDebug>(); // opened again: one connection still
    debug->SetDefault();
    EXPECT_FLOAT_EQ(Settings::Instance()->GetFloat(SettingKey::Value_MoveSpeed), 8);
    EXPECT_EQ(cell->valueText->text, "8");
}

TEST(ValueCellFormat, OneDecimalAtMostHalfToEvenInTheCulturesSeparator) {
    struct Case {
        float value;
        const char* culture;
        const char* text;
    };
    // 7.25, 0.25 and 0.75 are exact ties in binary and go to the even digit: 7.2, 0.2 and 0.8.
    // 7.35f is held slightly below 7.35, so it is no tie and gives 7.3. A zero decimal is dropped,
    // so 3.96 rounds to 4.0 and reads "4", and -0.04 reads "0" without a minus sign.
    for (const Case& c :
         {Case{8, "en-US", "8"}, Case{7.25f, "en-US", "7.2"}, Case{7.35f, "en-US", "7.3"},
          Case{0.25f, "en-US", "0.2"}, Case{0.75f, "en-US", "0.8"}, Case{12.5f, "de-DE", "12,5"},
          Case{-0.04f, "en-US", "0"}, Case{3.96f, "ja-JP", "4"}}) {
        EXPECT_EQ(ValueCell::FormatValue(c.value, c.culture), c.text) << c.value << " " << c.culture;
    }
}
