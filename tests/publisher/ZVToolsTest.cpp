/*
 * Checks how remote values are looked up and applied, how the activation notice reaches the main
 * thread, and that the policy object deactivates itself on start. Remote values are steered
 * through the fixture, either by an override file in the data folder or by taking the
 * configuration class away.
 */
#include <gtest/gtest.h>

#include <thread>

#include "flow/InitLogic.h"
#include "flow/PlayerData.h"
#include "platform/core/Engine.h"
#include "platform/native/Loom.h"
#include "publisher/PrivacyPolicy.h"
#include "publisher/PublisherTest.h"
#include "publisher/ZVTools.h"

using ZVToolsTest = PublisherTest;

TEST_F(ZVToolsTest, ConfigValueForKeyAnswersTheRemoteValueOrEmpty) {
    ZVTools* tools = ZVTools::Instance();
    EXPECT_EQ(tools->ConfigValueForKey("SkinIDList"), "0,1,2,3,4,5");
    // The lower call keeps "no value" apart as nullopt, while ConfigValueForKey turns it into an
    // empty string.
    EXPECT_EQ(tools->configValueForKeyAndroid("nothing"), std::nullopt);
    EXPECT_TRUE(Logged("Umeng_cc result=null"));
    WithoutRemoteConfig(); // the Java class is missing
    EXPECT_EQ(tools->configValueForKeyAndroid("SkinIDList"), std::nullopt);
    EXPECT_EQ(tools->ConfigValueForKey("SkinIDList"), "");
    auto warnings = TakeWarnings();
    // One warning for each of the two lookups without the class; the unknown key asked earlier
    // added none.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("ClassNotFoundException"), std::string::npos);
}

TEST_F(ZVToolsTest, RemoteSkinListReplacesTheOfferOrderKeepingOnlyNumbers) {
    // Only "x" is dropped; the order and the repeated 1 are kept.
    WriteRemoteConfig(R"({"SkinIDList": "3,x,1,1"})");
    InitLogic::ReviceRemote();
    EXPECT_EQ(PlayerData::Instance()->SkinIDList, (std::vector<int>{3, 1, 1}));
}

TEST_F(ZVToolsTest, ActivationNoticeFromAnotherThreadRunsTheHandlerOnTheMainThread) {
    Loom::Current();
    ZVTools::remoteConfigActivatedHandle(); // no handler: nothing happens
    Engine::Get().Frame();
    int calls = 0;
    ZVTools::Instance()->onRemoteConfigHandler = [&] { ++calls; };
    std::thread([] { ZVTools::remoteConfigActivatedHandle(); }).join();
    // The thread has been joined, so 0 means the handler waits for a frame, not that the notice is
    // still on its way.
    EXPECT_EQ(calls, 0);
    Engine::Get().Frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(ZVToolsTest, PrivacyPolicyHidesItselfWhenItStarts) {
    GameObject* go = GameObject::Create("Privacy");
    go->AddComponent<PrivacyPolicy>();
    Engine::Get().Frame();
    EXPECT_FALSE(go->activeSelf());
}
