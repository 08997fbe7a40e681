/*
 * Runs the engine against a window that is still being opened on a worker, and checks what may be
 * seen before, during and after that. Frames run while the window opens but draw nothing; after
 * waiting, one more frame has to be drawn and read back. The second test destroys the window early
 * and opens another. Machines without a display or a GL context skip the tests instead of failing
 * them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Window.h"
#include "support/LeakChecks.h"
#include "support/TestEngine.h"

// A window opened in the background while the engine loads and runs its first frames.
class WindowStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Mesa keeps allocations of its own past the display's end (see the render window tests).
        KL_LSAN_DISABLE();
        // The process id keeps test processes running side by side out of each other's data.
        mDataDir =
            (std::filesystem::temp_directory_path() / ("kl-window-start-" + std::to_string(::getpid())))
                .string();
        Debug::SetStderr(false);
    }
    void TearDown() override {
        // Skipped tests come through here too, some before the engine was started, hence the
        // check. The window is a local of the test body, so it is already gone by now.
        if (Engine::Get().initialized()) Engine::Get().Shutdown();
        Debug::SetStderr(true);
        std::filesystem::remove_all(mDataDir);
        KL_LSAN_ENABLE();
    }
    void StartEngine(const Window& w) {
        EngineConfig c;
        c.headless = false;
        c.width = w.drawableWidth();
        c.height = w.drawableHeight();
        c.dataDir = mDataDir;
        c.resourceDir = GameResourceDir();
        Engine::Get().Init(c);
    }
    std::string mDataDir;
};

TEST_F(WindowStartTest, FramesRunWhileItOpensAndAreDrawnOnceItIsReady) {
    std::string error;
    std::unique_ptr<Window> w = Window::OpenInBackground("Kickline test", 540, 960, error);
    if (!w) GTEST_SKIP() << "no display: " << error;
    EXPECT_EQ(Window::Current(), w.get());
    StartEngine(*w);
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Sandbox"));
    Engine::Get().RunFrames(2);
    // Failure shows only in the state, since the context is made after OpenInBackground has
    // returned.
    if (w->state() == Window::State::Failed) GTEST_SKIP() << "no GL context: " << w->error();
    // A fast worker may have finished by now; the block is then passed over, so the test does not
    // depend on timing.
    if (w->state() == Window::State::Opening) {
        EXPECT_FALSE(RenderModule::Get()->drawing());
        int fw = 0, fh = 0;
        std::vector<uint8_t> rgba;
        EXPECT_FALSE(RenderModule::Get()->ReadLastFrame(fw, fh, rgba)) << "nothing drawn before it is open";
    }
    ASSERT_EQ(w->Wait(), Window::State::Open);
    // The earlier frames may all have run before the window was ready, so one is run after the
    // wait to have something to count and read back.
    Engine::Get().Frame();
    ASSERT_TRUE(RenderModule::Get()->drawing());
    EXPECT_GT(RenderModule::Get()->stats().meshInstances, 0);
    int fw = 0, fh = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(RenderModule::Get()->ReadLastFrame(fw, fh, rgba));
    EXPECT_EQ(fw, 540);
    EXPECT_EQ(fh, 960);
    EXPECT_EQ(Screen::width, w->drawableWidth());

    // A relaunch on the same window makes its own renderer; the worker's was handed over once.
    Engine::Get().Shutdown();
    StartEngine(*w);
    EXPECT_TRUE(RenderModule::Get()->drawing());
}

TEST_F(WindowStartTest, AWindowClosedWhileOpeningWaitsForItsWorker) {
    std::string error;
    std::unique_ptr<Window> w = Window::OpenInBackground("Kickline test", 540, 960, error);
    if (!w) GTEST_SKIP() << "no display: " << error;
    // Destroyed right after the start, when the worker has most likely not finished.
    w.reset();
    EXPECT_EQ(Window::Current(), nullptr);
    // The display is free again for the next one.
    std::unique_ptr<Window> again = Window::Open("Kickline test", 540, 960, error);
    if (!again) GTEST_SKIP() << "no GL context: " << error;
    EXPECT_EQ(again->state(), Window::State::Open);
}
