/*
 * Walks the game's panels in a real window and saves a picture of them, once for each of three
 * languages. SetUp opens the window, starts the engine at its drawable size, stores some progress
 * and loads the Launch scene. The single test then opens a panel, poses it, calls Shot and closes
 * it before going on to the next. Shot also compares the frame with the previous one, so the order
 * of the shots matters: two neighbours that look alike fail the test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "flow/GameManager.h"
#include "flow/PlayerData.h"
#include "flow/Settings.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/native/AndroidJavaClass.h"
#include "platform/native/DesktopSdk.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Window.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerController.h"
#include "support/TestEngine.h"
#include "ui/PanelDebug.h"
#include "ui/PanelGame.h"
#include "ui/PanelLose.h"
#include "ui/PanelMain.h"
#include "ui/PanelSettings.h"
#include "ui/PanelWin.h"
#include "ui/UIManager.h"

#if defined(__SANITIZE_ADDRESS__)
// Defined as 0 or 1 rather than left undefined, so SetUp can test it in a plain if and the whole
// test still compiles in sanitizer builds.
#define KL_SANITIZED 1
#else
#define KL_SANITIZED 0
#endif

// Each panel rendered in a real window (offscreen, Mesa's software renderer) in each language,
// written to panel-shots/ beside the test program for people to look at. Skipped where no GL
// context can be made, and in sanitizer builds: the GL driver and the audio device open on
// threads of their own and keep allocations the leak checker would count; the panels' own code is
// checked headless there.
class PanelScreenshotTest : public ::testing::TestWithParam<SystemLanguage> {
protected:
    void SetUp() override {
        if (KL_SANITIZED) GTEST_SKIP() << "window shots are not taken in sanitizer builds";
        std::string error;
        mWindow = Window::Open("Kickline panels", 540, 960, error);
        // A skip leaves SetUp here and the test body does not run, but TearDown still does, with
        // mWindow null.
        if (!mWindow) GTEST_SKIP() << "no GL context: " << error;
        mDataDir = (std::filesystem::temp_directory_path() / ("kl-panel-shots-" + std::to_string(::getpid())))
                       .string();
        // The name holds only the process id, so the three language runs share it, and leftovers
        // from an earlier one must go.
        std::filesystem::remove_all(mDataDir);
        Debug::SetStderr(false);
        // Player data and settings held from an earlier test in this process are dropped before
        // the engine starts on the empty folder.
        PlayerData::Unload();
        Settings::Unload();
        Application::SetSystemLanguage(GetParam());
        EngineConfig c;
        c.headless = false;
        // The drawable size can differ from the 540 by 960 asked for, for instance on a
        // high-density display.
        c.width = mWindow->drawableWidth();
        c.height = mWindow->drawableHeight();
        c.dataDir = mDataDir;
        c.resourceDir = GameResourceDir();
        Engine::Get().Init(c);
        // Set before the scene loads, so the panels open on this progress: level 3, with skins 0
        // and 2 owned.
        PlayerData::Instance()->CurrentLevel = 3;
        PlayerData::Instance()->UnlockedRoleIDs = {0, 2};
        PlayerData::Save();
        ASSERT_TRUE(Engine::Get().LoadSceneNow("Launch"));
        Engine::Get().RunFrames(3);
        std::filesystem::create_directories("panel-shots");
    }
    void TearDown() override {
        if (mWindow) {
            // The engine goes before the window, while the GL context it renders with still
            // exists.
            Engine::Get().Shutdown();
            mWindow.reset();
            std::filesystem::remove_all(mDataDir);
        }
        PlayerData::Unload();
        Settings::Unload();
        Debug::SetStderr(true);
        Application::SetSystemLanguage(SystemLanguage::English);
    }
    static const char* Lang() {
        switch (GetParam()) {
        case SystemLanguage::Chinese:
            return "zh";
        case SystemLanguage::Japanese:
            return "ja";
        default:
            return "en";
        }
    }
    // Renders and saves a shot; true when the pixels at `probe` (a panel's element) differ from
    // those of the last shot, so the panel visibly drew.
    void Shot(const std::string& name) {
        // Gives a newly opened panel time to settle. Timed effects keep running through these
        // frames too.
        Engine::Get().RunFrames(20);
        const std::string path = "panel-shots/" + name + "_" + Lang() + ".png";
        EXPECT_TRUE(RenderModule::Get()->SaveScreenshot(path)) << path;
        int w = 0, h = 0;
        std::vector<uint8_t> frame;
        // A failure here leaves only Shot; the test goes on to the next panel.
        ASSERT_TRUE(RenderModule::Get()->ReadLastFrame(w, h, frame));
        // The whole frame is compared, not a single spot. Before the first shot mLastFrame is
        // empty, so any frame with pixels passes.
        EXPECT_NE(frame, mLastFrame) << name << " looks like the shot before it";
        mLastFrame = std::move(frame);
    }
    template <class T> static T* Open() { return UIManager::Instance()->OpenUI<T>(); }
    template <class T> static void Close() { UIManager::Instance()->CloseUI<T>(); }

    std::unique_ptr<Window> mWindow;
    std::string mDataDir;
    std::vector<uint8_t> mLastFrame;
};

TEST_P(PanelScreenshotTest, EveryPanel) {
    Shot("1_main");

    Open<PanelSettings>();
    Shot("2_settings");
    Close<PanelSettings>();

    Open<PanelDebug>();
    Shot("3_debug");
    Close<PanelDebug>();

    Close<PanelMain>();
    PanelGame* hud = Open<PanelGame>();
    hud->ShowCross(true);
    hud->SetCrossLocked(true);
    hud->UpdateEnemyCount(3, false);
    // Forgets the previous count, so 5 becomes the new baseline and the drop to 3 counts as two
    // kills at once, which earns the double badge.
    hud->mMultiKillCount = -1;
    hud->UpdateEnemyCount(5, false);
    hud->UpdateEnemyCount(3, false);
    Engine::Get().RunFrames(32); // the double-kill badge, a second after the kills
    // Started after the wait for the badge, so those 32 frames do not use up its 3 seconds.
    hud->StartBTCounter(3);
    // Five of seven hit points, so the picture shows both full and empty hearts.
    hud->SetHitPoints(5, 7);
    Shot("4_hud");
    // No enemies left in a room that is not the last, so the next-room hint replaces the counter.
    hud->UpdateEnemyCount(0, false);
    hud->EndBTCounter();
    hud->SetCrossLocked(false);
    hud->HitBlink();
    Engine::Get().RunFrames(1);
    Shot("5_hud_next_room_hit");
    Close<PanelGame>();

    // The win panel expects the stored level to be past the one just won: 3 becomes 4 here, and
    // level 3 counts as won.
    PlayerData::Instance()->AddLevel();
    Open<PanelWin>();
    Shot("6_win_video_offer");
    Close<PanelWin>();

    Open<PanelLose>();
    Shot("7_lose");
    Close<PanelLose>();

    DesktopSdk* sdk = DesktopSdk::Get();
    ASSERT_NE(sdk, nullptr);
    DesktopSdk::Settings s = sdk->GetSettings();
    // No loading delay, and a video long enough to be still playing when the picture is taken.
    s.videoLoadSeconds = 0;
    s.videoSeconds = 10;
    sdk->SetSettings(s);
    AndroidJavaClass::CurrentActivity().Call("U3D_ShowVideo");
    Shot("8_ad_video");
    // Ends the 10-second video early and waits for the SDK to finish before TearDown shuts the
    // engine down.
    sdk->SkipVideo();
    sdk->WaitIdle();
}

// Names the runs after their language instead of a bare number, so a failure shows which one
// broke.
INSTANTIATE_TEST_SUITE_P(Languages, PanelScreenshotTest,
                         ::testing::Values(SystemLanguage::Chinese, SystemLanguage::English,
                                           SystemLanguage::Japanese),
                         [](const auto& info) { return std::string(EnumName(info.param)); });
