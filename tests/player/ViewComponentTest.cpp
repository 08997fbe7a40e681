#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "player/AutoRotate.h"
#include "player/CameraFollow.h"
#include "player/Hook.h"
#include "player/LookAtSmooth.h"
#include "support/TestEngine.h"

class ViewComponentTest : public EngineTest {
protected:
    void TearDown() override {
        Time::timeScale = 1;
        EngineTest::TearDown();
    }
    void Frames(int n) { Engine::Get().RunFrames(n); }
};

// The head sits the head's length short of the target along the line, never behind the handle.
TEST(HookHead, SitsShortOfTheTargetAndNeverBehindTheHandle) {
    struct Case {
        Vector3 target;
        float length;
        Vector3 head;
    };
    for (const Case& c : {Case{{0, 0, 5}, 0.5f, {0, 0, 4.5f}}, Case{{0, 3, 0}, 0, {0, 3, 0}},
                          Case{{0, 0, 0.2f}, 0.5f, {0, 0, 0}}, Case{{0, 0, 0}, 0.5f, {0, 0, 0}}}) {
        Vector3 h = Hook::HeadPosition({0, 0, 0}, c.target, c.length);
        EXPECT_LT(Vector3::Distance(h, c.head), 1e-5f) << c.target.z;
    }
}

TEST_F(ViewComponentTest, HookWithoutAClawAnimatorIgnoresTriggersAndPlacesItsHead) {
    GameObject* hands = GameObject::Create("Hands");
    GameObject* handle = GameObject::Create("Handle", hands->transform());
    GameObject* head = GameObject::Create("Head", hands->transform());
    auto* hook = hands->AddComponent<Hook>();
    hook->mHandleTrans = handle->transform();
    hook->mTransHook = head->transform();
    hook->mHookHeadLength = 0.25f;
    hook->SetACTrigger(HookACTrigger::TriggerGrasp);
    hook->SetHookPos({0, 0, 3});
    EXPECT_LT(Vector3::Distance(head->transform()->position(), {0, 0, 2.75f}), 1e-5f);
    // Out, the line keeps pointing at its world point as the hands move; at home the head
    // stays on the handle.
    hands->transform()->SetPosition({1, 0, 0});
    Frames(1);
    EXPECT_LT(
        Vector3::Distance(head->transform()->position(), Hook::HeadPosition({1, 0, 0}, {0, 0, 3}, 0.25f)),
        1e-4f);
    hook->SetHookPos(handle->transform()->position());
    hands->transform()->SetPosition({2, 0, 0});
    Frames(1);
    EXPECT_LT(Vector3::Distance(head->transform()->position(), handle->transform()->position()), 1e-4f);
}

// A 90-degree turn at 240 degrees per second takes 0.375 s of real time whatever the time
// scale, about the vertical axis only; a point under 1 mm away starts no turn.
TEST_F(ViewComponentTest, LookAtSmoothTurnsOnRealTimeAboutTheVertical) {
    auto* look = GameObject::Create("Body")->AddComponent<LookAtSmooth>();
    look->RotateSpeed = 240;
    Time::timeScale = 0.1f;
    look->StartLookAt(Vector3{5, 7, 0});
    int frames = 0;
    while (!look->IsRotateDone() && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 0.375f * 30 + 1, 1.01f);
    Vector3 f = look->transform()->forward();
    EXPECT_NEAR(f.x, 1, 1e-4f);
    EXPECT_NEAR(f.y, 0, 1e-4f);

    look->StartLookAt(look->transform()->position() + Vector3{0.0005f, 0, 0});
    EXPECT_TRUE(look->IsRotateDone());
    look->StartLookAt(Vector3{-5, 0, 0});
    Frames(2);
    look->SetEnabled(false); // the player switches it off on death: the turn stops where it is
    const Quaternion stopped = look->transform()->rotation();
    Frames(10);
    EXPECT_EQ(look->transform()->rotation(), stopped);
}

TEST_F(ViewComponentTest, CameraFollowKeepsItsOffsetAndNeverOvershoots) {
    GameObject* target = GameObject::Create("Target");
    auto* follow = GameObject::Create("Cam")->AddComponent<CameraFollow>();
    follow->transform()->SetPosition({0, 2, -4});
    follow->SetTarget(target->transform());
    EXPECT_LT(Vector3::Distance(follow->Offset, {0, 3, -4}), 1e-5f);
    follow->FollowSpeed = 1000; // a blend factor far above 1 is clamped
    target->transform()->SetPosition({10, 0, 0});
    Frames(1);
    EXPECT_LT(Vector3::Distance(follow->transform()->position(), {10, 3, -4}), 1e-4f);
    follow->StopFollow();
    target->transform()->SetPosition({20, 0, 0});
    Frames(3);
    EXPECT_NEAR(follow->transform()->position().x, 10, 1e-4f);
}

TEST_F(ViewComponentTest, AutoRotateSpinsOnGameTime) {
    auto* spin = GameObject::Create("Coin")->AddComponent<AutoRotate>();
    spin->Speed = {0, 90, 0};
    Time::timeScale = 0.5f;
    Frames(30); // one real second, half a game second
    EXPECT_NEAR(spin->transform()->localEulerAngles().y, 45, 1);
    spin->FixedToAngle({0, 10, 0});
    spin->IsActive = false;
    Frames(5);
    EXPECT_NEAR(spin->transform()->localEulerAngles().y, 10, 1e-3f);
}
