#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RoleScene.h"
#include "platform/animation/Animator.h"
#include "support/TestEngine.h"

using namespace rolescene;

class RagdollSwitchTest : public EngineTest {};

// A rig going limp mid-animation starts where the animation left each bone, at rest: no body
// jumps (the animated bones' bodies sat out of the simulation at older poses) and none is flung.
// Handing the rig back to the animator makes the bones follow it again.
TEST_F(RagdollSwitchTest, GoingLimpMidWalkDoesNotPopAndTheAnimatorTakesBack) {
    Floor();
    Player({0, 0, 12});
    Role* r = Spawn("Enemy", {});
    r->WakeUp(); // walking: the bones swing
    Seconds(1.3f);
    std::vector<Vector3> before;
    for (const auto& rb : r->DollBodies())
        before.push_back(rb->transform()->position());
    const Vector3 hold{0, 1.2f, 3};
    ASSERT_TRUE(r->GrabTo(hold, 0.5f, nullptr)); // limp, the agent off, the drag handle on
    Engine::Get().Frame();                       // still inside the pull's 0.1 s wait
    for (size_t i = 0; i < before.size(); ++i) {
        const Rigidbody* rb = r->DollBodies()[i].Get();
        EXPECT_LT(Vector3::Distance(rb->transform()->position(), before[i]), 0.03f) << rb->gameObject()->name;
        EXPECT_LT(rb->velocity().magnitude(), 1.0f) << rb->gameObject()->name;
    }
    Seconds(1.0f);
    // Within a second of arriving the rag-doll hangs from the handle and calms down: over the
    // next half second the knees stay well below the hold and barely move (a leg still
    // swinging from the pull sweeps some 10 cm up and down).
    Transform* knee = r->transform()->Find("pelvis/upperleg_l/lowerleg_l");
    float lowest = knee->position().y;
    float highest = lowest;
    for (int frame = 0; frame < 15; ++frame) {
        Engine::Get().Frame();
        lowest = std::min(lowest, knee->position().y);
        highest = std::max(highest, knee->position().y);
    }
    EXPECT_LT(highest, hold.y - 0.45f);
    EXPECT_LT(highest - lowest, 0.03f);
    Transform* arm = r->transform()->Find("pelvis/spine/upperarm_r");
    // The drag handle holds the pelvis where it was pulled, the limbs hang below it.
    Vector3 pelvisToHold = r->BodyTrans()->position() - r->MainDragTrans()->position();
    EXPECT_LT(pelvisToHold.magnitude(), 0.05f);
    EXPECT_LT(Vector3::Distance(r->MainDragTrans()->position(), hold), 0.01f);
    r->SetDollBodiesActive(false);
    r->SetColTrigger(false);
    EXPECT_TRUE(r->RoleAnimator()->enabled());
    for (const auto& rb : r->DollBodies())
        EXPECT_TRUE(rb->isKinematic());
    Quaternion held = arm->localRotation();
    Seconds(0.5f);
    EXPECT_GT(Quaternion::Angle(held, arm->localRotation()), 1.0f); // animated again
}
