/*
 * Runs small scenes through the physics world and checks which objects hear about a contact and
 * how often. A ContactRecorder turns enter and exit callbacks into lines of text and appends them
 * through gLog, which the fixture points at its own mEvents for the length of one test. The tests
 * build their objects, call Steps to advance the world, then compare the lines or count them. The
 * recorder's flags make it destroy, disable or add objects inside a callback, so they have to be
 * set before the step that brings the contact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsTestScene.h"
#include "support/TestEngine.h"

namespace {

std::vector<std::string>* gLog = nullptr;

// Writes "<object>:<event>:<other>" for every contact callback it receives.
class ContactRecorder : public MonoBehaviour {
public:
    void OnCollisionEnter(const Collision& c) override {
        Note("enter", c.gameObject());
        // A collision without contact points leaves a zero normal, so GetContact(0) is asked only
        // when there is one.
        lastNormal = c.contactCount() ? c.GetContact(0).normal : Vector3{};
        if (destroyOtherOnEnter) Destroy(c.gameObject());
        // Set this flag only on an object that carries its own collider, since the lookup result
        // is used directly.
        if (disableSelfOnEnter) GetComponent<Collider>()->SetEnabled(false);
        AddBodies();
    }
    // Bodies added far off, the last one put to sleep at once: the world syncs inside the callback.
    void AddBodies() {
        Rigidbody* last = nullptr;
        // The boxes are 1 wide and stand 2 apart, at x = 100, 102 and so on, so they touch neither
        // each other nor the test's objects.
        for (int i = 0; i < addBodiesOnEnter; ++i)
            last =
                MakeBody(MakeBox("Far", {100.0f + 2.0f * static_cast<float>(i), 50, 0}, {1, 1, 1}), 1, false);
        // Cleared so that later enters add nothing: a floor hit by three balls adds its bodies at
        // the first one only.
        addBodiesOnEnter = 0;
        if (last) last->Sleep();
    }
    void OnCollisionExit(const Collision& c) override { Note("exit", c.gameObject()); }
    void OnTriggerEnter(Collider* o) override { Note("tenter", o->gameObject()); }
    // Counted instead of logged, because it repeats for as long as the overlap lasts.
    void OnTriggerStay(Collider*) override { ++stays; }
    void OnTriggerExit(Collider* o) override { Note("texit", o->gameObject()); }
    void Note(const char* what, GameObject* other) {
        if (gLog) gLog->push_back(gameObject()->name + ":" + what + ":" + (other ? other->name : "?"));
    }
    Vector3 lastNormal;
    int stays = 0;
    bool destroyOtherOnEnter = false;
    bool disableSelfOnEnter = false;
    int addBodiesOnEnter = 0;
};

} // namespace

class PhysicsContactTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gLog = &mEvents;
    }
    void TearDown() override {
        // Cleared before the engine goes down, so callbacks during the tear-down are dropped by
        // the null check in Note.
        gLog = nullptr;
        EngineTest::TearDown();
    }
    int Count(const std::string& e) const {
        return static_cast<int>(std::count(mEvents.begin(), mEvents.end(), e));
    }
    std::vector<std::string> mEvents;
};

TEST_F(PhysicsContactTest, EnterFiresOncePerContactAndExitOnceOnBothSides) {
    GameObject* floor = MakeFloor();
    floor->AddComponent<ContactRecorder>();
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0, 1, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
    MakeBody(ball);
    auto* rec = ball->AddComponent<ContactRecorder>();
    Steps(200); // falls, lands and rests (and sleeps) on the floor
    // Comparing the whole log also proves that no exit or second enter came while the ball rested
    // and slept.
    EXPECT_EQ(mEvents, (std::vector<std::string>{"Floor:enter:Ball", "Ball:enter:Floor"}));
    EXPECT_NEAR(rec->lastNormal.y, 1, 1e-3f); // from the floor towards the ball
    // Moving the ball by its transform has to end the contact although the body was at rest; each
    // side then hears a single exit.
    ball->transform()->SetPosition({0, 3, 0});
    Steps(3);
    EXPECT_EQ(Count("Ball:exit:Floor"), 1);
    EXPECT_EQ(Count("Floor:exit:Ball"), 1);
    EXPECT_EQ(Count("Ball:enter:Floor"), 1); // still in the air
}

TEST_F(PhysicsContactTest, CompoundChildContactsReachTheBodyObjectToo) {
    MakeFloor();
    GameObject* root = GameObject::Create("Body");
    root->transform()->SetPosition({0, 1, 0});
    MakeBody(root);
    root->AddComponent<ContactRecorder>();
    GameObject* foot = GameObject::Create("Foot", root->transform());
    foot->transform()->SetLocalPosition({0, -0.5f, 0});
    // The root has the body but no collider, so the child's box is what lands: its underside
    // starts at 1 - 0.5 - 0.1 = 0.4.
    foot->AddComponent<BoxCollider>()->SetSize({0.3f, 0.2f, 0.3f});
    foot->AddComponent<ContactRecorder>();
    Steps(60);
    EXPECT_EQ(Count("Foot:enter:Floor"), 1);
    EXPECT_EQ(Count("Body:enter:Floor"), 1);
}

TEST_F(PhysicsContactTest, TriggerReportsAKinematicBodyPassingThrough) {
    GameObject* zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneRec = zone->AddComponent<ContactRecorder>();
    GameObject* mover = MakeBox("Mover", {-3, 0, 0}, {0.5f, 0.5f, 0.5f});
    MakeBody(mover)->SetIsKinematic(true);
    mover->AddComponent<ContactRecorder>();
    for (int i = 0; i <= 60; ++i) {
        // The zone spans x from -1 to 1 and the mover is 0.25 to each side, so they overlap from
        // about -1.25 to 1.25. At 0.1 a step that is some 25 steps, well above the 10 stays asked
        // for.
        mover->transform()->SetPosition({-3 + 0.1f * static_cast<float>(i), 0, 0});
        Steps(1);
    }
    EXPECT_EQ(Count("Zone:tenter:Mover"), 1);
    EXPECT_EQ(Count("Mover:tenter:Zone"), 1);
    EXPECT_EQ(Count("Zone:texit:Mover"), 1);
    EXPECT_EQ(Count("Mover:texit:Zone"), 1);
    EXPECT_GT(zoneRec->stays, 10);
}

TEST_F(PhysicsContactTest, BodyAsleepInsideATriggerStaysInside) {
    MakeFloor();
    GameObject* zone = MakeBox("Zone", {0, 1, 0}, {3, 2, 3});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone->AddComponent<ContactRecorder>();
    GameObject* crate = MakeBox("Crate", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody* rb = MakeBody(crate);
    Steps(200);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(Count("Zone:tenter:Crate"), 1);
    // Falling asleep must not pass for leaving: the crate rests inside the zone, which reaches
    // from y = 0 to 2.
    EXPECT_EQ(Count("Zone:texit:Crate"), 0);
}

TEST_F(PhysicsContactTest, CallbacksMayDestroyDisableAndAddWhatTheyTouch) {
    auto* floor = MakeFloor()->AddComponent<ContactRecorder>();
    floor->destroyOtherOnEnter = true;
    floor->addBodiesOnEnter = 300;
    for (int i = 0; i < 3; ++i) {
        GameObject* ball = GameObject::Create("Ball" + std::to_string(i));
        // Each ball starts 0.05 above the floor, so all land within ten steps, and 1 apart, so
        // they never touch each other.
        ball->transform()->SetPosition({static_cast<float>(i), 0.3f, 0});
        ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
        MakeBody(ball);
        ball->AddComponent<ContactRecorder>()->disableSelfOnEnter = i == 0;
    }
    Ref<GameObject> ball1 = GameObject::Find("Ball1");
    Steps(10);
    // Ball0 switched its collider off and the floor added bodies inside their callbacks; every
    // ball still heard its landing.
    for (const char* b : {"Ball0", "Ball1", "Ball2"}) {
        EXPECT_EQ(Count(std::string("Floor:enter:") + b), 1) << b;
        EXPECT_EQ(Count(std::string(b) + ":enter:Floor"), 1) << b;
    }
    // Destroy only marks the balls; they are still there during the steps above and go in this
    // frame.
    Engine::Get().Frame(); // the floor's destroys land
    EXPECT_FALSE(ball1);
    EXPECT_EQ(GameObject::Find("Ball0"), nullptr);
    Steps(10);
    // Neither switching a collider off nor destroying its object sends the floor an exit.
    EXPECT_EQ(Count("Floor:exit:Ball0") + Count("Floor:exit:Ball1") + Count("Floor:exit:Ball2"), 0);
}

TEST_F(PhysicsContactTest, IgnoredLayersPassThroughEachOther) {
    MakeFloor();
    int kickable = LayerMask::NameToLayer("LAYER_KICKABLE");
    Physics::IgnoreLayerCollision(kickable, LayerMask::NameToLayer("LAYER_MAP"));
    // Asked with the layers swapped, because an ignored pair holds in both directions.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(LayerMask::NameToLayer("LAYER_MAP"), kickable));
    GameObject* ghost = MakeBox("Ghost", {0, 1, 0}, {0.5f, 0.5f, 0.5f}, kickable);
    MakeBody(ghost);
    GameObject* solid = MakeBox("Solid", {2, 1, 0}, {0.5f, 0.5f, 0.5f});
    MakeBody(solid);
    Steps(60);
    EXPECT_LT(ghost->transform()->position().y, -2.0f);
    // The box that is not on the ignored layer rests at half its height, which shows the floor
    // still stops others.
    EXPECT_NEAR(solid->transform()->position().y, 0.25f, 0.02f);
}
