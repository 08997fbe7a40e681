#pragma once
#include <fstream>
#include <string>

#include "platform/clock/CultureInfo.h"
#include "platform/clock/LocalClock.h"
#include "platform/core/Application.h"
#include "platform/native/DesktopSdk.h"
#include "publisher/ZVAdClient.h"
#include "publisher/ZelvoAnalytics.h"
#include "support/TestEngine.h"

// A headless engine with the publisher's process-wide state reset around each test.
class PublisherTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetStatics();
        Application::SetSystemLanguage(SystemLanguage::English);
        CultureInfo::SetCurrent("en-US");
    }
    void TearDown() override {
        ResetStatics();
        LocalClock::Release();
        CultureInfo::ResetCurrent();
        EngineTest::TearDown();
    }
    static void ResetStatics() {
        ZVAdClient::RewardVideoComplete.Clear();
        ZVAdClient::InterAdClose.Clear();
        ZVAdClient::RewardVideoLoaded.Clear();
        ZelvoAnalytics::EventSink = nullptr;
    }
    // Remote values of the data folder's override file.
    void WriteRemoteConfig(const std::string& json) {
        std::ofstream(Application::persistentDataPath() + "/RemoteConfig.json") << json;
    }
    // No remote-configuration class: every threshold reads as its default.
    void WithoutRemoteConfig() {
        DesktopSdk::Settings s = DesktopSdk::Get()->GetSettings();
        s.remoteConfigPresent = false;
        DesktopSdk::Get()->SetSettings(s);
    }
};
