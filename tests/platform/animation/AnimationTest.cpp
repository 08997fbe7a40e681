#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "support/TestEngine.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

float AngleTo(const Quaternion& q, const Vector3& euler) {
    return Quaternion::Angle(q, Quaternion::Euler(euler));
}

} // namespace

class AnimationTest : public EngineTest {
protected:
    void SetUp() override {
        mResourceDir = FixtureDir() + "/animation";
        EngineTest::SetUp();
    }

    // Rig > Hips > Spine (+ Hips/Tail unless left out), animated by the fixture controller.
    Animator* MakeRig(bool withTail = true) {
        GameObject* rig = GameObject::Create("Rig");
        GameObject* hips = GameObject::Create("Hips", rig->transform());
        mSpine = GameObject::Create("Spine", hips->transform())->transform();
        mHips = hips->transform();
        mTail = withTail ? GameObject::Create("Tail", hips->transform())->transform() : nullptr;
        Animator* a = rig->AddComponent<Animator>();
        a->Controller = Resources::Load<AnimatorController>("Animations/Rig");
        return a;
    }

    Transform* mHips = nullptr;
    Transform* mSpine = nullptr;
    Transform* mTail = nullptr;
};

TEST_F(AnimationTest, StatesByFullPathAndTriggersSetAndReset) {
    Animator* a = MakeRig();
    ASSERT_TRUE(a->Controller);
    EXPECT_TRUE(a->HasState(0, "Base Layer.Wave"));
    EXPECT_TRUE(a->HasState(0, Animator::StringToHash("Base Layer.Idle")));
    EXPECT_FALSE(a->HasState(0, Animator::StringToHash("Base Layer.Run")));
    EXPECT_FALSE(a->HasState(0, Animator::StringToHash("Wave"))); // a hash is of the full path
    EXPECT_FALSE(a->HasState(1, "Base Layer.Wave"));

    Engine::Get().Frame();
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    a->SetTrigger("Wave");
    EXPECT_TRUE(a->GetTrigger("Wave"));
    a->ResetTrigger("Wave");
    EXPECT_FALSE(a->GetTrigger("Wave"));
    Engine::Get().RunFrames(3);
    EXPECT_EQ(a->CurrentStateName(), "Idle"); // a reset trigger fires nothing

    // The idle state cannot go to itself: its trigger waits, set, until another state allows it.
    a->SetTrigger("Idle");
    Engine::Get().Frame();
    EXPECT_TRUE(a->GetTrigger("Idle"));
    a->SetTrigger("Wave");
    Engine::Get().Frame();
    EXPECT_EQ(a->CurrentStateName(), "Wave");
    EXPECT_FALSE(a->GetTrigger("Wave")); // used up by the transition
    Engine::Get().Frame();
    EXPECT_EQ(a->CurrentStateName(), "Idle"); // the stale trigger fires at once: why callers reset first
}

TEST_F(AnimationTest, TriggeredTransitionBlendsIntoTheTargetPose) {
    Animator* a = MakeRig();
    Engine::Get().Frame();
    a->SetTrigger("Wave");
    Engine::Get().RunFrames(3); // 0.1 s of a 0.2 s blend
    EXPECT_EQ(a->CurrentStateName(), "Wave");
    EXPECT_TRUE(a->IsInTransition());
    float midway = AngleTo(mSpine->localRotation(), {0, 0, 90});
    EXPECT_GT(midway, 20.0f);
    EXPECT_LT(midway, 70.0f);

    Engine::Get().RunFrames(4);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_LT(AngleTo(mSpine->localRotation(), {0, 0, 90}), 0.01f);
    EXPECT_NEAR(mTail->localPosition().y, 1.0f, 1e-5f);

    // Back to idle: the tail, keyed only by the wave, returns to its rest pose.
    a->SetTrigger("Idle");
    Engine::Get().RunFrames(5);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_LT(AngleTo(mSpine->localRotation(), {0, 0, 0}), 0.01f);
    EXPECT_NEAR(mTail->localPosition().y, 0.0f, 1e-5f);
}

TEST_F(AnimationTest, NonLoopingClipLeavesByExitTime) {
    Animator* a = MakeRig();
    Engine::Get().Frame();
    a->SetTrigger("Swing");
    Engine::Get().RunFrames(8); // 0.27 s of a 0.5 s clip
    EXPECT_EQ(a->CurrentStateName(), "Swing");
    EXPECT_GT(mHips->localPosition().z, 0.4f);
    Engine::Get().RunFrames(8);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_NEAR(mHips->localPosition().z, 0.0f, 1e-5f);
}

TEST_F(AnimationTest, UnscaledAnimatorKeepsItsSpeedWhenTimeIsSlowed) {
    Animator* game = MakeRig();
    Animator* real = MakeRig();
    real->UpdateMode = AnimatorUpdateMode::UnscaledTime;
    Engine::Get().Frame();
    game->Play("Slide");
    real->Play("Slide");
    Time::timeScale = 0.1f;
    Engine::Get().RunFrames(30);
    EXPECT_NEAR(real->transform()->localPosition().x, 30 * kFrame, 1e-3f);
    EXPECT_NEAR(game->transform()->localPosition().x, 3 * kFrame, 1e-3f);
}

TEST_F(AnimationTest, DisabledAnimatorLeavesBonesToOthers) {
    Animator* a = MakeRig();
    a->Play("Wave");
    Engine::Get().Frame();
    a->SetEnabled(false); // the rig went limp: physics owns the bones now
    mSpine->SetLocalRotation(Quaternion::Euler(45, 0, 0));
    Engine::Get().RunFrames(5);
    EXPECT_LT(AngleTo(mSpine->localRotation(), {45, 0, 0}), 0.01f);

    a->SetEnabled(true); // back on: the default state from the start
    Engine::Get().Frame();
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_LT(AngleTo(mSpine->localRotation(), {0, 0, 0}), 0.01f);
}

TEST_F(AnimationTest, MissingBoneIsSkippedWithOneWarning) {
    Animator* a = MakeRig(false);
    Engine::Get().Frame();
    a->Play("Wave");
    Engine::Get().RunFrames(10);
    std::vector<std::string> warnings = TakeWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Hips/Tail"), std::string::npos);
    EXPECT_LT(AngleTo(mSpine->localRotation(), {0, 0, 90}), 0.01f); // the bones that exist still move
}

TEST_F(AnimationTest, UnknownNamesWarnAndChangeNothing) {
    Animator* a = MakeRig();
    Engine::Get().Frame();
    a->SetTrigger("Dance");
    a->SetTrigger("Dance");
    a->Play("Dance");
    Engine::Get().Frame();
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_EQ(TakeWarnings().size(), 2u); // one for the trigger, one for the state
}

TEST_F(AnimationTest, ControllerNamingAMissingStateIsAFatalDataError) {
    EXPECT_FALSE(Resources::Load<AnimatorController>("Animations/BadTransition"));
    EXPECT_TRUE(Engine::Get().hasFatalError());
    EXPECT_TRUE(Logged("BadTransition.json"));
    EXPECT_TRUE(Logged("no state named 'Run'"));
}
