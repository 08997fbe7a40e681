/*
 * Exercises tweens from the easing curves up to the component that plays them from its fields.
 * Most tests start a tween on a fresh transform, run a fixed number of frames and compare the
 * value with one worked out by hand. A frame is 1/30 s of game time at normal time scale, so 15
 * frames are half a second, and the frame counts are chosen to stop inside a tween or safely past
 * its end. The later tests cover lifetimes: killed tweens, destroyed targets, scene changes and
 * handles kept after the end.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenManager.h"
#include "support/TestEngine.h"

namespace {

// A component whose value a tween writes through a raw pointer, as game code does.
class Gauge : public MonoBehaviour {
public:
    float value = 0;
};

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

} // namespace

class TweenTest : public EngineTest {
protected:
    void SetUp() override {
        // Chosen before the base SetUp runs, so the directory is already in place for whatever the
        // set-up reads from it.
        mResourceDir = FixtureDir() + "/animation";
        EngineTest::SetUp();
    }
    Transform* MakeObject(const char* name = "thing") { return GameObject::Create(name)->transform(); }
};

TEST(TweenEase, EveryCurveRunsFromZeroToOne) {
    // The null pointer only picks the table by its type. Walking the table means a curve added to
    // it is tested without a change here.
    for (const auto& [name, value] : KlEnumTable(static_cast<Ease*>(nullptr)).entries) {
        Ease e = static_cast<Ease>(value);
        EXPECT_NEAR(EaseValue(e, 0), 0.0f, 1e-6f) << name;
        EXPECT_NEAR(EaseValue(e, 1), 1.0f, 1e-6f) << name;
        EXPECT_NEAR(EaseValue(e, -1), 0.0f, 1e-6f) << name << " clamps its input";
    }
}

TEST(TweenEase, MonotonicCurvesNeverTurnBack) {
    for (Ease e :
         {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InOutSine, Ease::OutCubic}) {
        // Each of the 200 samples is compared with the one before, so a dip between two neighbours
        // fails even if the curve ends correctly.
        float last = 0;
        for (int i = 1; i <= 200; ++i) {
            float v = EaseValue(e, static_cast<float>(i) / 200.0f);
            EXPECT_GE(v, last) << EnumName(e) << " at step " << i;
            last = v;
        }
    }
    EXPECT_GT(EaseValue(Ease::OutQuad, 0.5f), 0.5f); // out: fast first
    EXPECT_NEAR(EaseValue(Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
    float peak = 0;
    for (int i = 0; i <= 100; ++i)
        peak = std::max(peak, EaseValue(Ease::OutBack, i / 100.0f));
    EXPECT_GT(peak, 1.05f); // out-back overshoots before settling
}

TEST_F(TweenTest, MoveReachesTheEndAndCompletesOnce) {
    Transform* t = MakeObject();
    int completions = 0;
    Tween::Move(t, {3, 0, 0}, 0.5f).OnComplete([&] { completions++; });
    EXPECT_TRUE(Tween::IsTweening(t));
    // 8 frames are 0.27 s of the 0.5 s, so the object must be under way; the 10 after them bring
    // it to 0.6 s, past the end.
    Engine::Get().RunFrames(8);
    EXPECT_GT(t->position().x, 0.0f);
    EXPECT_LT(t->position().x, 3.0f);
    EXPECT_EQ(completions, 0);
    Engine::Get().RunFrames(10);
    ExpectNear(t->position(), {3, 0, 0});
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tween::IsTweening(t));
}

TEST_F(TweenTest, RealTimeTweenIsNotSlowedByTimeScale) {
    Transform* real = MakeObject("real");
    Transform* game = MakeObject("game");
    bool realDone = false, gameDone = false;
    Tween::LocalMove(real, {1, 0, 0}, 1).SetEase(Ease::Linear).SetUpdate(true).OnComplete([&] {
        realDone = true;
    });
    Tween::LocalMove(game, {1, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { gameDone = true; });
    Time::timeScale = 0.1f;
    Engine::Get().RunFrames(15);
    // After 15 frames 0.5 s of real time but only 0.05 s of scaled time have passed. With linear
    // easing over one second and one unit, the positions equal those times.
    EXPECT_NEAR(real->localPosition().x, 0.5f, 1e-3f);
    EXPECT_NEAR(game->localPosition().x, 0.05f, 1e-3f);
    // 31 frames in all are 1.03 s: the real-time tween is over, the scaled one has had just 0.1 s.
    Engine::Get().RunFrames(16);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(gameDone);
}

TEST_F(TweenTest, KillingATargetsTweensStopsThemWhereTheyStand) {
    struct Case {
        bool complete;
        float expectedX; // < 0: where the tween stood
        int completions;
    };
    // Killing without completing leaves x where it was and raises nothing; killing with completion
    // jumps to 2 and raises the callback once.
    for (const Case& c : {Case{false, -1, 0}, Case{true, 2, 1}}) {
        Transform* t = MakeObject();
        Transform* other = MakeObject("other");
        int completions = 0, otherCompletions = 0;
        Tween::Move(t, {2, 0, 0}, 1).OnComplete([&] { completions++; });
        Tween::Scale(t, {3, 3, 3}, 1);
        Tween::Move(other, {2, 0, 0}, 0.5f).OnComplete([&] { otherCompletions++; });
        Engine::Get().RunFrames(10);
        // Read before the kill, so a jump made by the kill itself would show up as a difference.
        float stood = t->position().x;
        // The count covers the move and the scale of this target, not the move of the other one,
        // which at 0.33 s of 0.5 s is still running.
        EXPECT_EQ(Tween::Kill(t, c.complete), 2);
        Engine::Get().RunFrames(30);
        EXPECT_NEAR(t->position().x, c.expectedX < 0 ? stood : c.expectedX, 1e-5f) << c.complete;
        EXPECT_EQ(completions, c.completions) << c.complete;
        EXPECT_FALSE(Tween::IsTweening(t));
        EXPECT_EQ(otherCompletions, 1) << "other targets run on";
    }
}

TEST_F(TweenTest, TweenOfADestroyedTargetStopsSilently) {
    GameObject* go = GameObject::Create("gauge");
    Gauge* gauge = go->AddComponent<Gauge>();
    bool completed = false;
    // The setter writes through a raw pointer: it must never run once the gauge is gone.
    Tween::To<float>(
        gauge, [gauge] { return gauge->value; }, [gauge](const float& v) { gauge->value = v; }, 1, 1)
        .OnComplete([&] { completed = true; });
    // Its delay of 0.2 s outlasts the 5 frames (0.17 s) before the destruction, so this tween
    // loses its target while still waiting, the gauge's in mid-run.
    Tween::Move(go->transform(), {5, 0, 0}, 0.5f).SetDelay(0.2f).OnComplete([&] { completed = true; });
    Engine::Get().RunFrames(5);
    EXPECT_GT(gauge->value, 0.0f);
    Object::Destroy(go);
    // 40 frames are 1.33 s, longer than either tween would have needed, so a completion would have
    // shown by now.
    Engine::Get().RunFrames(40);
    EXPECT_FALSE(completed);
    EXPECT_EQ(TweenManager::Instance()->ActiveCount(), 0u);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEnds) {
    Transform* t = MakeObject();
    Tween h = Tween::LocalMove(t, {0, 0, 4}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Engine::Get().RunFrames(10);
    EXPECT_EQ(t->localPosition().z, 0.0f);
    t->SetLocalPosition({0, 0, 2}); // moved by someone else during the delay
    Engine::Get().RunFrames(10);    // 0.67 s: a third of the way from 2
    // This gives 2.67. A start value taken when the tween was made, 0, would give 1.33 instead.
    EXPECT_NEAR(t->localPosition().z, 2.0f + 2.0f * (0.1667f / 0.5f), 0.02f);
    // 30 frames are one second, exactly the delay plus the duration.
    Engine::Get().RunFrames(10);
    EXPECT_FALSE(h.IsActive());
    EXPECT_NEAR(t->localPosition().z, 4.0f, 1e-5f);
}

TEST_F(TweenTest, LocalRotationTakesTheShortestWay) {
    Transform* t = MakeObject();
    t->SetLocalEulerAngles({0, 350, 0});
    Tween::LocalRotate(t, Vector3{0, 10, 0}, 1).SetEase(Ease::Linear);
    Engine::Get().RunFrames(15);
    // Halfway through 20 degrees across north, not 340 degrees the long way round.
    EXPECT_LT(Quaternion::Angle(t->localRotation(), Quaternion::identity()), 0.5f);
    Engine::Get().RunFrames(16);
    EXPECT_LT(Quaternion::Angle(t->localRotation(), Quaternion::Euler(0, 10, 0)), 0.01f);
}

TEST_F(TweenTest, PunchSwingsOutAndSettlesBackOnTheStart) {
    Transform* t = MakeObject();
    Quaternion start = Quaternion::Euler(10, 20, 0);
    t->SetLocalRotation(start);
    float furthest = 0;
    bool done = false;
    Tween::PunchRotation(t, {5, 0, 0}, 0.5f, 10, 1).OnComplete([&] { done = true; });
    // Stepped frame by frame because the swing is over at the end; only the samples in between
    // show how far it went. 20 frames are 0.67 s, past the 0.5 s of the punch.
    for (int i = 0; i < 20; ++i) {
        Engine::Get().Frame();
        furthest = std::max(furthest, Quaternion::Angle(t->localRotation(), start));
    }
    EXPECT_TRUE(done);
    // The lower bound is loose because a frame need not fall on the crest of a swing; the upper
    // one holds the swing to the 5 degrees asked for.
    EXPECT_GT(furthest, 3.0f);
    EXPECT_LE(furthest, 5.01f);
    EXPECT_LT(Quaternion::Angle(t->localRotation(), start), 1e-3f);

    // The shape swings to both sides, shrinking, and is zero at both ends.
    EXPECT_EQ(Tween::PunchShape(0, 5, 1), 0.0f);
    EXPECT_EQ(Tween::PunchShape(1, 5, 1), 0.0f);
    EXPECT_NEAR(Tween::PunchShape(0.2f, 5, 1), 1.0f, 1e-5f);
    EXPECT_LT(Tween::PunchShape(0.4f, 5, 1), -0.5f);
    EXPECT_NEAR(Tween::PunchShape(0.4f, 5, 0), 0.0f, 1e-5f) << "no elasticity: never past the start";
}

TEST_F(TweenTest, JumpHopsAndLandsOnTheEnd) {
    Transform* t = MakeObject();
    float highest = 0;
    Tween::Jump(t, {4, 0, 0}, 3, 1, 1.5f).SetEase(Ease::InOutSine);
    // 46 frames are 1.53 s, just past the 1.5 s of the jump, so the last one stands on the landing
    // point. The peak is sampled per frame, hence its wider tolerance.
    for (int i = 0; i < 46; ++i) {
        Engine::Get().Frame();
        highest = std::max(highest, t->position().y);
    }
    EXPECT_NEAR(highest, 3.0f, 0.05f);
    ExpectNear(t->position(), {4, 0, 0});
}

TEST_F(TweenTest, LookAtTurnsToFaceThePoint) {
    Transform* t = MakeObject();
    t->SetPosition({1, 0, 1});
    // From (1, 0, 1) to (1, 0, -5) is (0, 0, -6), so the object must end up facing straight down
    // negative z.
    Tween::LookAt(t, {1, 0, -5}, 0.3f);
    Engine::Get().RunFrames(10);
    ExpectNear(t->forward(), {0, 0, -1}, 1e-3f);
}

TEST_F(TweenTest, YoyoLoopsEndWhereTheyBeganAndCompleteOnce) {
    Transform* t = MakeObject();
    int completions = 0;
    // Each loop takes 0.5 s: 15 frames reach the far end, 35 frames (1.17 s) lie past the way
    // back. Completion belongs to the whole run, not to each loop.
    Tween::LocalMove(t, {1, 0, 0}, 0.5f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { completions++; });
    Engine::Get().RunFrames(15);
    EXPECT_NEAR(t->localPosition().x, 1.0f, 0.05f);
    Engine::Get().RunFrames(20);
    EXPECT_NEAR(t->localPosition().x, 0.0f, 1e-5f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    Transform* t = MakeObject();
    Tween second;
    // At 5 s it cannot end by itself within the 10 frames run here, so only the callback can stop
    // it.
    Tween doomed = Tween::Scale(t, {2, 2, 2}, 5);
    Tween::LocalMove(t, {1, 0, 0}, 0.1f).OnComplete([&] {
        doomed.Kill();
        second = Tween::LocalMove(t, {0, 1, 0}, 0.1f);
        Tween::Kill(t); // kills the tween just made, inside the manager's pass
    });
    Engine::Get().RunFrames(10);
    EXPECT_FALSE(doomed.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(TweenManager::Instance()->ActiveCount(), 0u);
    // y is still 0: the tween made and killed inside the callback never moved the object.
    ExpectNear(t->localPosition(), {1, 0, 0});
}

TEST_F(TweenTest, TargetlessTweensEndWithTheSceneAndPersistentTargetsRunOn) {
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Room"));
    float level = 0;
    bool levelDone = false;
    // No target is passed, so there is no object whose destruction could stop this tween; only the
    // scene change does.
    Tween::To<float>([&] { return level; }, [&](const float& v) { level = v; }, 1, 1).OnComplete([&] {
        levelDone = true;
    });
    GameObject* keeper = GameObject::Create("Keeper");
    // Keeps the object alive through the scene load, so its tween still has a target afterwards.
    Object::DontDestroyOnLoad(keeper);
    bool keeperDone = false;
    Tween::Move(keeper->transform(), {1, 0, 0}, 1).OnComplete([&] { keeperDone = true; });
    Engine::Get().RunFrames(5);
    ASSERT_TRUE(Engine::Get().RequestSceneLoad("Next"));
    Engine::Get().Frame();
    // Read after the frame that follows the load request, so a step the tween may still take in
    // that frame does not count as running on.
    float stood = level;
    Engine::Get().RunFrames(40);
    EXPECT_EQ(level, stood);
    EXPECT_FALSE(levelDone);
    EXPECT_TRUE(keeperDone);
}

TEST_F(TweenTest, TweenAnimationPlaysPausesAndRestarts) {
    GameObject* go = GameObject::Create("marker");
    auto* anim = go->AddComponent<TweenAnimation>();
    anim->Type = TweenAnimationType::Move;
    anim->UseFrom = true;
    anim->From = {0, 0, 0};
    anim->To = {0, 2, 0};
    anim->Duration = 1;
    anim->EaseType = Ease::Linear;
    anim->Pause(); // paused before it ever started: autoplay no longer applies
    Engine::Get().RunFrames(10);
    EXPECT_EQ(go->transform()->localPosition().y, 0.0f);

    anim->Play();
    Engine::Get().RunFrames(15);
    // 15 frames are half of the one-second move from 0 to 2, hence 1.
    float mid = go->transform()->localPosition().y;
    EXPECT_NEAR(mid, 1.0f, 0.05f);
    anim->Pause();
    Engine::Get().RunFrames(10);
    EXPECT_EQ(go->transform()->localPosition().y, mid);
    anim->Play();
    Engine::Get().RunFrames(5);
    EXPECT_GT(go->transform()->localPosition().y, mid);

    anim->Restart();
    // No frame runs in between: Restart itself puts the object back on From.
    EXPECT_EQ(go->transform()->localPosition().y, 0.0f);
    // The animation is stopped through its transform, without being told, so IsPlaying has to
    // follow the tween's real state. Play must then be able to start it again.
    Tween::Kill(go->transform()); // a role's death stops its transform's tweens
    EXPECT_FALSE(anim->IsPlaying());
    anim->Play();
    EXPECT_TRUE(anim->IsPlaying());
}

TEST_F(TweenTest, TweenAnimationAutoPlaysForeverWhenLooping) {
    GameObject* go = GameObject::Create("spinner");
    auto* anim = go->AddComponent<TweenAnimation>();
    anim->Type = TweenAnimationType::Scale;
    anim->To = {2, 2, 2};
    anim->Duration = 0.2f;
    anim->Loops = -1;
    anim->LoopMode = LoopType::Yoyo;
    // Nothing calls Play, so the component has to start by itself. 100 frames are 3.3 s, over 16
    // passes of 0.2 s; back and forth between 1 and 2, the scale may leave that range at no point.
    Engine::Get().RunFrames(100);
    EXPECT_TRUE(anim->IsPlaying());
    EXPECT_GT(go->transform()->localScale().x, 1.0f - 1e-5f);
    EXPECT_LT(go->transform()->localScale().x, 2.0f + 1e-5f);
}

// Ended tweens' cores are reused: a handle kept past the end still reads as ended (its core is
// never handed to a new tween), and what an ended tween's callables held is let go at once.
TEST_F(TweenTest, EndedTweensAreReusedOnlyWhenNoHandleNamesThem) {
    Transform* t = MakeObject();
    auto held = std::make_shared<int>(7);
    Tween kept = Tween::Move(t, {1, 0, 0}, 0.1f).OnComplete([held] { (void)held; });
    Tween::LocalMove(t, {0, 1, 0}, 0.1f).OnComplete([held] { (void)held; });
    // One owner is the local, the other two are the callbacks' copies. Back at 1, both callbacks
    // have been released, even though kept still names its tween.
    EXPECT_EQ(held.use_count(), 3);
    Engine::Get().RunFrames(6);
    EXPECT_FALSE(kept.IsActive());
    EXPECT_EQ(held.use_count(), 1);
    const uint64_t keptId = kept.id();
    // Each round drops its handle and ends its tween, then runs a frame, which gives the manager a
    // core to reuse in the next round. The core named by kept must not be among them.
    for (int i = 0; i < 4; ++i) {
        Tween fresh = Tween::Scale(t, {2, 2, 2}, 1.0f);
        EXPECT_TRUE(fresh.IsActive());
        EXPECT_NE(fresh.id(), keptId);
        fresh.Kill();
        Engine::Get().Frame();
    }
    EXPECT_FALSE(kept.IsActive());
    EXPECT_EQ(kept.id(), keptId);
}
