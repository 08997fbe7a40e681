#include <gtest/gtest.h>

#include "platform/render/LineRenderer.h"
#include "player/Hook.h"
#include "player/PlayerWorld.h"

namespace {
Vector3 HoldPoint(const Transform* cam) {
    return cam->position() + cam->forward() * 1.5f - cam->up() * 0.5f;
}
} // namespace

class GrabKickTest : public PlayerWorld {};

// Drag the view 20 degrees right onto a crate 6 m away and let go: the line fetches it to the
// hold point in front of the camera, where the leg kicks it away along the view.
TEST_F(GrabKickTest, DragOntoPropPullsItToTheHoldPointAndKicksItAlongTheView) {
    ASSERT_TRUE(SpawnPlayer());
    const float yaw = 20 * 3.14159265f / 180;
    NormalKickable* crate = Prop({6 * std::sin(yaw), 1.6f, 6 * std::cos(yaw)});
    Rigidbody* body = crate->Body();
    int grabbed = 0;
    player->DelGrabbed.Subscribe([&](KickableUnit* u) { grabbed += u == crate; });

    Drag({YawPixels(20), 0});
    ASSERT_GE(FramesUntil([&] { return player->mIsGrabing; }), 0);
    Frames(5);
    // The line is drawn from the launcher to the flying head.
    LineRenderer* line = player->mHook->mLine.Get();
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->isActiveAndEnabled());
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_GT(Vector3::Distance(line->positions()[0], line->positions()[1]), 0.5f);
    EXPECT_LT(Vector3::Distance(line->positions()[1], player->mHook->mTransHook->position()), 1e-4f);
    ASSERT_GE(FramesUntil([&] { return body->isKinematic(); }), 0);
    EXPECT_EQ(grabbed, 1);
    EXPECT_TRUE(player->IsActing());
    EXPECT_NEAR(player->transform()->eulerAngles().y, 20, 0.5f);
    ASSERT_GE(FramesUntil([&] { return !body->isKinematic(); }), 0); // the kick makes it dynamic
    Transform* cam = player->mCamTrans.Get();
    EXPECT_LT(Vector3::Distance(crate->transform()->position(), HoldPoint(cam)), 0.15f);
    Frames(1);
    const Vector3 v = body->velocity();
    EXPECT_GT(Vector3::Dot(v.normalized(), KickableUnit::KickDirection(cam)), 0.97f);
    EXPECT_NEAR(v.magnitude(), 30.0f / 2, 1.5f); // impulse 30 on 2 kg
    // The line comes home and the player is ready again after the cool-down.
    ASSERT_GE(FramesUntil([&] { return !player->IsActing(); }), 0);
    EXPECT_LT(Vector3::Distance(player->mHook->HookPos(), player->HandPos()), 0.2f);
}

// A holdable item hangs see-through on the hook with its collider off; the next release
// kicks it out solid and opaque again.
TEST_F(GrabKickTest, HoldableHangsSeeThroughUntilTheNextReleaseKicksItOut) {
    ASSERT_TRUE(SpawnPlayer());
    NormalKickable* item = Prop({0, 1.6f, 5}, true);
    auto* box = item->GetComponent<BoxCollider>();
    Input::ScriptTap(Time::frameCount, {270, 480}, 2);
    ASSERT_GE(FramesUntil([&] { return player->mIsHolding; }), 0);
    Frames(20); // the fade
    Hook* hook = player->mHook.Get();
    EXPECT_TRUE(item->transform()->IsChildOf(hook->transform()));
    EXPECT_FALSE(box->enabled());
    auto material = item->GetComponent<MeshRenderer>()->material();
    EXPECT_EQ(material->shaderName(), "ZELVOGAMES/ItemTransShader");
    EXPECT_NEAR(material->GetFloat("_Alpha"), player->MaterialAlphaValue, 1e-3f);
    EXPECT_FALSE(player->IsActing()); // input is read while holding

    Input::ScriptTap(Time::frameCount, {270, 480}, 2);
    ASSERT_GE(FramesUntil([&] { return !item->Body()->isKinematic(); }), 0);
    EXPECT_FALSE(player->mIsHolding);
    EXPECT_EQ(item->transform()->parent(), nullptr);
    EXPECT_TRUE(box->enabled());
    Frames(20);
    EXPECT_NEAR(material->GetFloat("_Alpha"), 1, 1e-3f);
    EXPECT_GT(item->Body()->velocity().magnitude(), 5);
}

// A press and a release that arrive between the same two frames, at normal speed and deep in
// bullet time, make exactly one grab.
TEST_F(GrabKickTest, APressAndReleaseInsideOneFrameGrabOnceAtEveryTimeScale) {
    ASSERT_TRUE(SpawnPlayer());
    NormalKickable* crate = Prop({0, 1.6f, 5});
    int grabbed = 0;
    player->DelGrabbed.Subscribe([&](KickableUnit*) { ++grabbed; });
    for (bool bulletTime : {false, true}) {
        SCOPED_TRACE(bulletTime);
        grabbed = 0;
        if (bulletTime) {
            player->BossBT();
            Frames(20); // the deepest stage, 0.05
            ASSERT_FLOAT_EQ(Time::timeScale, 0.05f);
        }
        Input::PointerDown({270, 480});
        Input::PointerUp({270, 480});
        Frames(3);
        EXPECT_EQ(grabbed, 1);
        EXPECT_TRUE(player->mIsGrabing || player->mIsKicking);
        ASSERT_GE(FramesUntil([&] { return !player->IsActing(); }, 2000), 0);
        EXPECT_EQ(grabbed, 1);
        crate->transform()->SetPosition({0, 1.6f, 5});
        crate->Body()->SetIsKinematic(true);
    }
}

// Nearer than about 1.9 m the unit is kicked at once, without the line.
TEST_F(GrabKickTest, ACloseUnitIsKickedWithoutTheLine) {
    ASSERT_TRUE(SpawnPlayer());
    NormalKickable* crate = Prop({0, 1.6f, 0.8f}); // 1.79 m from the feet
    Input::ScriptTap(Time::frameCount, {270, 480}, 2);
    ASSERT_GE(FramesUntil([&] { return player->mIsKicking; }), 0);
    EXPECT_FALSE(player->mIsGrabing);
    ASSERT_GE(FramesUntil([&] { return crate->Body()->velocity().z > 5; }), 0);
}

// Every shipped holdable item, whatever its collider's shape, hangs on the hook with that collider
// off and gets it back when kicked out, and leaves at the speed of a 2 kg prop (impulse 30).
TEST_F(GrabKickTest, ShippedHoldablesHangWithoutTheirColliderAndLeaveAtKickSpeed) {
    ASSERT_TRUE(SpawnPlayer());
    const float eye = player->mCamTrans.Get()->position().y;
    Floor({0, (eye - 0.1f) / 2, 5}, {0.8f, eye - 0.1f, 0.8f})->layer = 10;
    for (const char* name : {"HoldBall", "HoldBox", "HoldBrick", "FireExtinguisher"}) {
        SCOPED_TRACE(name);
        GameObject* go = Object::Instantiate(Resources::Load<Prefab>(std::string("Prefabs/Props/") + name),
                                             Vector3{0, eye + 0.2f, 5}, Quaternion::identity());
        ASSERT_TRUE(go);
        auto* item = go->GetComponent<NormalKickable>();
        auto* shape = go->GetComponent<Collider>();
        ASSERT_TRUE(item && shape && item->IsHoldable);
        Frames(20); // settles on the pedestal under the cross-hair
        Input::ScriptTap(Time::frameCount, {270, 480}, 2);
        ASSERT_GE(FramesUntil([&] { return player->mIsHolding; }), 0);
        EXPECT_FALSE(shape->enabled());
        Input::ScriptTap(Time::frameCount, {270, 480}, 2);
        ASSERT_GE(FramesUntil([&] { return !item->Body()->isKinematic(); }), 0);
        EXPECT_TRUE(shape->enabled());
        Frames(1);
        EXPECT_NEAR(item->Body()->velocity().magnitude(), 30.0f / 2, 1.5f);
        ASSERT_GE(FramesUntil([&] { return !player->IsActing(); }), 0);
        Object::Destroy(go);
        Frames(1);
    }
}
