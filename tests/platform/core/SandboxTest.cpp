/*
 * Plays the Sandbox scene through scripted taps alone: a world or interface position is turned
 * into screen coordinates and tapped, and the effect is read from physics bodies 30 frames later.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"

// The engine sandbox, headless: the layers working together.
class SandboxTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(Engine::Get().LoadSceneNow("Sandbox"));
        Engine::Get().RunFrames(30); // let the stack settle
    }
    void TapAt(const Vector3& screen) {
        // The tap is scheduled for the current frame and z is dropped; the frames after it cover
        // press, release and what they set off.
        Input::ScriptTap(Time::frameCount, {screen.x, screen.y});
        Engine::Get().RunFrames(30);
    }
};

TEST_F(SandboxTest, ClickingABoxKicksItAwayFromTheCamera) {
    Transform* box = GameObject::Find("Boxes/Box6")->transform();
    Vector3 before = box->position();
    Vector3 screen = Camera::main()->WorldToScreenPoint(before);
    TapAt(screen);
    Vector3 moved = box->position() - before;
    EXPECT_GT(moved.magnitude(), 0.5f);
    // A positive dot product means the box moved along the view direction, away from the camera.
    EXPECT_GT(Vector3::Dot(moved, Camera::main()->transform()->forward()), 0);
}

TEST_F(SandboxTest, TheButtonBlastsTheDummyLimp) {
    Rigidbody* pelvis = GameObject::Find("Dummy/Pelvis")->GetComponent<Rigidbody>();
    // The pelvis has to start kinematic, or the check after the tap would prove nothing.
    ASSERT_TRUE(pelvis->isKinematic());
    Rect r = RectTransform::ScreenRectOf(GameObject::Find("Canvas/BlastButton"));
    TapAt({r.x + r.width / 2, r.y + r.height / 2, 0});
    EXPECT_FALSE(pelvis->isKinematic());
}
