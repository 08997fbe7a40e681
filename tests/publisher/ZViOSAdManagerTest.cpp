/*
 * Checks the iOS ad bridge object: there is one of it, it lives in the persistent scene, and
 * messages sent to it by name reach the listeners held in ZVUniversalFunc.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/native/IOSBridge.h"
#include "platform/native/NativeMessages.h"
#include "publisher/PublisherTest.h"
#include "publisher/ZVUniversalFunc.h"
#include "publisher/ZViOSAdManager.h"

using ZViOSAdManagerTest = PublisherTest;

TEST_F(ZViOSAdManagerTest, OneBridgeObjectSurvivesSceneLoads) {
    ZViOSAdManager* a = ZViOSAdManager::Instance();
    EXPECT_EQ(ZViOSAdManager::Instance(), a);
    EXPECT_EQ(a->gameObject()->name, "AdObject");
    // Counts by name among the persistent roots, so a second object made by the repeated
    // Instance() call would be noticed.
    int count = 0;
    for (GameObject* root : Engine::Get().PersistentScene().GetRootGameObjects())
        count += root->name == "AdObject";
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(a->IsReadyVideo("u"));
    EXPECT_FALSE(a->IsReadyinterstitial("u"));
    // Compared with an earlier reading because the count is static and may not start at 0.
    int before = IOSBridge::ReviewRequestCount();
    a->ShowReview();
    EXPECT_EQ(IOSBridge::ReviewRequestCount(), before + 1);
}

TEST_F(ZViOSAdManagerTest, NotificationsToAdObjectReachTheirListeners) {
    ZViOSAdManager::Instance();
    NativeMessages::Send("AdObject", "ZVVideoAdLoaded", "x"); // no listener yet: ignored
    // Runs the first message while there is no listener. If it were still waiting when the
    // listener is set, loaded would end at 2.
    Engine::Get().Frame();
    int loaded = 0;
    std::string closed = "unset";
    ZVUniversalFunc::onSetRewardListener_onRewardedVideoAdLoaded = [&] { ++loaded; };
    ZVUniversalFunc::onSetRewardListener_onRewardedVideoAdClosed = [&](std::string s) { closed = s; };
    NativeMessages::Send("AdObject", "ZVVideoAdLoaded", "x");
    NativeMessages::Send("AdObject", "ZVVideoAdPlayClosed", " 1 ");
    Engine::Get().Frame();
    // These listeners are static, capture locals and are not reset by the fixture, so they are
    // cleared before the checks.
    ZVUniversalFunc::onSetRewardListener_onRewardedVideoAdLoaded = nullptr;
    ZVUniversalFunc::onSetRewardListener_onRewardedVideoAdClosed = nullptr;
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(closed, " 1 ");
    EXPECT_TRUE(TakeWarnings().empty());
}
