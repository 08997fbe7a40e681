#pragma once
#include <string>
#include <utility>
#include <vector>

#include "flow/GameLogic.h"
#include "flow/GameManager.h"
#include "flow/PlayerData.h"
#include "flow/Settings.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/native/DesktopSdk.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerController.h"
#include "publisher/ZVAdClient.h"
#include "publisher/ZelvoAnalytics.h"
#include "support/TestEngine.h"
#include "ui/PanelMain.h"
#include "ui/UIManager.h"

// The shipped game launched headless on a 540 x 960 screen, with fresh records, the analytics
// events collected and the pointer driven like a finger.
class UiGameTest : public EngineTest {
protected:
    void SetUp() override {
        PlayerData::Unload();
        Settings::Unload();
        Application::SetSystemLanguage(SystemLanguage::English);
        EngineTest::SetUp();
    }
    void TearDown() override {
        ZVAdClient::RewardVideoComplete.Clear();
        ZVAdClient::InterAdClose.Clear();
        ZelvoAnalytics::EventSink = nullptr;
        EngineTest::TearDown();
        PlayerData::Unload();
        Settings::Unload();
    }
    // Starts the app, with the progress record changed first when `edit` is given.
    template <class F> void Start(F edit) {
        edit(*PlayerData::Instance());
        PlayerData::Save();
        Launch();
    }
    void Start() { Launch(); }
    // Another start of the app on the same data folder.
    void RelaunchGame() {
        PlayerData::Unload();
        Settings::Unload();
        Relaunch();
        Launch();
    }
    void Launch() {
        Screen::width = 540;
        Screen::height = 960;
        events.clear();
        ZelvoAnalytics::EventSink = [this](const std::string& name, const ZelvoAnalytics::Attributes& a) {
            events.emplace_back(name, a);
        };
        ASSERT_TRUE(Engine::Get().LoadSceneNow("Launch"));
        Engine::Get().RunFrames(2);
        ASSERT_EQ(Engine::Get().ActiveScene().name(), "Game");
    }
    // Loads the game scene again, as a level change does.
    void Reload() {
        GameManager::Instance()->LoadLevel();
        Engine::Get().RunFrames(2);
    }
    static void Frames(int n) { Engine::Get().RunFrames(n); }
    static void Seconds(float s) { Engine::Get().RunFrames(static_cast<int>(s * 30 + 0.5f)); }

    template <class T> static T* Panel() { return UIManager::Instance()->GetUI<T>(); }
    template <class T> static bool IsOpen() {
        T* p = Panel<T>();
        return p && p->IsOpened();
    }
    static PlayerController* Player() { return GameManager::Instance()->CurPlayer.Get(); }
    static GameLogic* Game() { return GameManager::Instance()->CurGame.Get(); }

    // The object at a path under the canvas ("PanelWin/Buttons/AdGet").
    static GameObject* Ui(const std::string& path) {
        return GameObject::Find(path.empty() ? "Canvas" : "Canvas/" + path);
    }
    static bool Shown(const std::string& path) { return Ui(path) != nullptr; }
    // A tap (press and release) at the centre of an interface object, through the pointer.
    static void TapOn(const std::string& path) {
        GameObject* go = Ui(path);
        ASSERT_NE(go, nullptr) << path << " is not shown";
        Vector2 c = RectTransform::ScreenRectOf(go).center();
        Input::ScriptTap(Time::frameCount, c);
        Frames(3);
    }
    // A tap on the game view, away from the interface.
    static void TapWorld() {
        Input::ScriptTap(Time::frameCount, {270, 430});
        Frames(3);
    }

    // The events with this name, in order.
    std::vector<ZelvoAnalytics::Attributes> Events(const std::string& name) const {
        std::vector<ZelvoAnalytics::Attributes> out;
        for (const auto& [n, a] : events) {
            if (n == name) out.push_back(a);
        }
        return out;
    }

    // The stand-in's rewarded video: loaded, then watched to the end or skipped.
    static void WaitForVideo() {
        for (int i = 0; i < 200 && !DesktopSdk::Get()->IsVideoLoaded(); ++i)
            Frames(1);
    }
    static void EndVideo(bool watched) {
        if (watched) {
            DesktopSdk::Get()->FinishVideo();
        } else {
            DesktopSdk::Get()->SkipVideo();
        }
        DesktopSdk::Get()->WaitIdle();
        Frames(3);
    }

    std::vector<std::pair<std::string, ZelvoAnalytics::Attributes>> events;
};
