/*
 * Loads the controllers that ship with the game and plays them on bare rigs built from bone paths,
 * so that states, triggers and bone names are checked against one another. MakeRig turns a path
 * list into a hierarchy, and the table in Shipped gives the first test its paths and triggers. The
 * other tests look closer at one clip's timing and at one object's visibility. An animator gets
 * its controller before it is triggered or played, and engine frames must run before state names
 * and transforms are read.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/animation/RigBones.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "support/TestEngine.h"

// The shipped controllers against the rigs the game builds (game resources, not fixtures).
class AnimationDataTest : public EngineTest {
protected:
    // An object with a child at every path, built as a rig template would.
    GameObject* MakeRig(const std::vector<const char*>& paths) {
        GameObject* root = GameObject::Create("Rig");
        for (const char* path : paths) {
            Transform* parent = root->transform();
            std::string p = path;
            size_t start = 0;
            // Walks the path one segment at a time: for "A/B" the first pass takes "A" and moves
            // start to 2, the second finds no further slash, takes "B" and stops. An empty path
            // adds nothing.
            while (start <= p.size() && !p.empty()) {
                size_t slash = p.find('/', start);
                std::string part =
                    p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
                // An existing child is reused, so paths with a common prefix share their parents
                // and a repeated path makes no duplicate bone.
                Transform* child = parent->Find(part);
                parent = child ? child : GameObject::Create(part, parent)->transform();
                if (slash == std::string::npos) break;
                start = slash + 1;
            }
        }
        return root;
    }
};

namespace {

// One row of the table: a resource path, the triggers to fire on it and the bone paths its rig
// needs. An empty trigger list skips the trigger checks but still loads the controller.
struct ShippedController {
    const char* path;
    std::vector<const char*> triggers; // the game's trigger enumeration for this controller
    std::vector<const char*> bones;
};

const std::vector<ShippedController>& Shipped() {
    using namespace RigBones;
    static const std::vector<ShippedController> list = {
        {"Animations/Role",
         {"TriggerIdle", "TriggerMove", "TriggerAttack", "TriggerHit", "TriggerWin"},
         {kPelvis, kSpine, kHead, kUpperArmL, kLowerArmL, kUpperArmR, kLowerArmR, kUpperLegL, kLowerLegL,
          kUpperLegR, kLowerLegR}},
        {"Animations/PlayerBody",
         {"TriggerIdle", "TriggerFight", "TriggerWalk", "TriggerKick"},
         {kBodySpine, kBodyArmL, kBodyHandL, kBodyArmR, kBodyHandR}},
        {"Animations/PlayerLeg", {"TriggerIdle", "TriggerKick"}, {kLegThigh, kLegShin, kLegFoot}},
        {"Animations/HookClaw", {"TriggerIdle", "TriggerReachOut", "TriggerGrasp"}, {kClaw1, kClaw2, kClaw3}},
        {"Animations/BossBadge", {}, {kBadgeTakenSign}},
    };
    return list;
}

} // namespace

TEST_F(AnimationDataTest, EveryTriggerHasItsStateAndEveryStatePlaysOnTheRig) {
    for (const ShippedController& c : Shipped()) {
        GameObject* rig = MakeRig(c.bones);
        Animator* a = rig->AddComponent<Animator>();
        a->Controller = Resources::Load<AnimatorController>(c.path);
        ASSERT_TRUE(a->Controller) << c.path;
        for (const char* trigger : c.triggers) {
            // The reset-then-set rule of the game only works when the state is named like its trigger.
            EXPECT_TRUE(a->HasState(0, Animator::StringToHash(std::string("Base Layer.") + trigger)))
                << c.path << " " << trigger;
            for (const char* other : c.triggers)
                a->ResetTrigger(other); // as the game's SetACTrigger does
            a->SetTrigger(trigger);
            // The transition must have been taken within two frames, with the state name equal to
            // the trigger name.
            Engine::Get().RunFrames(2);
            EXPECT_EQ(a->CurrentStateName(), trigger) << c.path;
            // Leaves time for the blend to finish before the next trigger is tried from this
            // state.
            Engine::Get().RunFrames(30);
        }
        for (const auto& s : a->Controller->States)
            a->Play(s.Name);
        Engine::Get().Frame();
    }
    EXPECT_FALSE(Engine::Get().hasFatalError());
    // A curve whose bone is absent or an unknown trigger is only logged, so without this check a
    // mismatch between data and rig would pass. It covers the whole table, since warnings are
    // taken once after the loop.
    EXPECT_TRUE(TakeWarnings().empty());
}

TEST_F(AnimationDataTest, RoleStrikeLandsAtTheAttackStatesHitMoment) {
    auto controller = Resources::Load<AnimatorController>("Animations/Role");
    ASSERT_TRUE(controller);
    const AnimationClip* clip =
        controller->States[static_cast<size_t>(controller->StateIndex("TriggerAttack"))].Clip.get();
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->Length, 0.5f);
    EXPECT_FALSE(clip->Loop);
    size_t arm = 0;
    // If no curve has this path, arm ends equal to the curve count, which the assertion below
    // catches before Sample uses it as an index.
    while (arm < clip->Curves.size() && clip->Curves[arm].Path != RigBones::kUpperArmR)
        ++arm;
    ASSERT_LT(arm, clip->Curves.size());
    // The z part of a unit vector is never below -1, and the strict comparison below keeps the
    // earliest time when several samples reach equally far.
    float bestTime = 0, bestReach = -1;
    // Steps of 0.01 s from 0 to 0.50 cover the whole 0.5 s clip, both ends included.
    for (int i = 0; i <= 50; ++i) {
        BonePose p;
        clip->Sample(arm, i * 0.01f, p);
        float reach = (p.rotation * Vector3::down()).z; // a hanging arm swung forward points at +z
        if (reach > bestReach) {
            bestReach = reach;
            bestTime = i * 0.01f;
        }
    }
    // The tolerance is just over one sampling step, so a best sample at 0.32, 0.33 or 0.34 passes.
    EXPECT_NEAR(bestTime, 0.33f, 0.011f);
}

TEST_F(AnimationDataTest, BadgeEntranceAndTakeDownDriveTheTakenMark) {
    GameObject* badge = MakeRig({RigBones::kBadgeTakenSign});
    GameObject* sign = badge->transform()->Find(RigBones::kBadgeTakenSign)->gameObject();
    sign->SetActive(false); // authored hidden
    Animator* a = badge->AddComponent<Animator>();
    a->Controller = Resources::Load<AnimatorController>("Animations/BossBadge");
    a->Play("in");
    Engine::Get().RunFrames(3);
    EXPECT_LT(badge->transform()->localScale().x, 1.0f); // growing in
    // Eighteen frames in all since Play: the scale has settled at full size and the entrance has
    // not revealed the mark.
    Engine::Get().RunFrames(15);
    EXPECT_NEAR(badge->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_FALSE(sign->activeSelf());

    a->Play("finish");
    Engine::Get().RunFrames(3);
    EXPECT_FALSE(sign->activeSelf()); // the mark stamps down a moment into the take-down
    Engine::Get().RunFrames(20);
    EXPECT_TRUE(sign->activeSelf());
    EXPECT_NEAR(sign->transform()->localScale().x, 1.0f, 1e-4f);

    a->Play("in"); // the next period's first level: the mark goes again
    // Nothing in the test hides the mark after the take-down, so a single frame of "in" has to do
    // it through the animator.
    Engine::Get().Frame();
    EXPECT_FALSE(sign->activeSelf());
}
