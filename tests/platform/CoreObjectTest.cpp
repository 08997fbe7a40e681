/*
 * Pins down the object model's contract: the order of component entry points, when destruction
 * takes effect, and how transforms combine. Probe components append a labelled line per callback
 * to the running test's list, reached through a global pointer that the fixture sets and clears.
 * Tests then step frames and compare the list, or watch Ref handles turn null.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "support/TestEngine.h"

namespace {

// Points at the running test's list; while it is null, Note records nothing.
std::vector<std::string>* gCalls = nullptr;

class Probe : public MonoBehaviour {
public:
    std::string label = "p";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* what) {
        if (gCalls) gCalls->push_back(label + ":" + what);
    }
};

// Requests its own destruction twice in one Update, so a repeated request must be harmless.
// OnDestroy writes to the game object, which must therefore still be valid at that point.
class SelfDestroyer : public MonoBehaviour {
public:
    void Update() override {
        Destroy(gameObject());
        Destroy(gameObject());
    }
    void OnDestroy() override { gameObject()->name = "gone"; }
};

class Quiet : public MonoBehaviour {};

} // namespace

KL_REGISTER(Probe, MonoBehaviour) {
    t.Field("label", &Probe::label);
}

class CoreObjectTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gCalls = &mCalls;
    }
    void TearDown() override {
        // Detached before the base teardown, so callbacks fired while the engine shuts down are
        // not recorded.
        gCalls = nullptr;
        EngineTest::TearDown();
    }
    std::vector<std::string> mCalls;
};

// Comparing the whole list also proves that each entry point ran exactly once in the first frame.
TEST_F(CoreObjectTest, EntryPointsRunInLoopOrder) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    Engine::Get().Frame();
    std::vector<std::string> expected = {"p:Awake",       "p:OnEnable", "p:Start",
                                         "p:FixedUpdate", "p:Update",   "p:LateUpdate"};
    EXPECT_EQ(mCalls, expected);
}

// The mask covers just the three per-frame entry points: Probe overrides Awake, Start and others
// too, yet they add no bits.
TEST_F(CoreObjectTest, OnlyOverriddenEntryPointsAreCalled) {
    EXPECT_EQ(EntryMaskOf<Quiet>(), 0u);
    EXPECT_EQ(EntryMaskOf<Probe>(), kEntryUpdate | kEntryFixedUpdate | kEntryLateUpdate);
}

TEST_F(CoreObjectTest, HandleIsNullAfterDestroyAtEndOfFrame) {
    GameObject* go = GameObject::Create("a");
    Ref<Probe> p(go->AddComponent<Probe>());
    Ref<GameObject> g(go);
    Object::Destroy(go);
    EXPECT_TRUE(g); // still there until the frame ends
    Engine::Get().Frame();
    EXPECT_FALSE(g);
    EXPECT_FALSE(p);
    EXPECT_EQ(mCalls.back(), "p:OnDestroy");
}

TEST_F(CoreObjectTest, DestroyInsideOwnCallbackIsSafe) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<SelfDestroyer>();
    Ref<GameObject> g(go);
    Engine::Get().Frame();
    EXPECT_FALSE(g);
}

TEST_F(CoreObjectTest, DelayedDestroyFollowsGameTime) {
    Ref<GameObject> g(GameObject::Create("a"));
    Object::Destroy(g.Get(), 1.0f);
    Time::timeScale = 0.5f;
    // At 30 frames a second and half speed, 45 frames are 1.5 s of real time but 0.75 s of game
    // time. The next 20 bring game time to about 1.08 s, past the 1 s delay.
    Engine::Get().RunFrames(45); // 0.75 s of game time
    EXPECT_TRUE(g);
    Engine::Get().RunFrames(20);
    EXPECT_FALSE(g);
}

TEST_F(CoreObjectTest, TransformWorldAndLocal) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    parent->transform()->SetPosition({1, 2, 3});
    parent->transform()->SetEulerAngles({0, 90, 0});
    child->transform()->SetLocalPosition({0, 0, 1});
    // A yaw of 90 degrees turns the child's local +z into world +x, so (1, 2, 3) + (1, 0, 0) = (2,
    // 2, 3).
    Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 3, 1e-5);
    EXPECT_EQ(parent->transform()->Find("child"), child->transform());
    // Detaching keeps the world position; had the local one been kept, x would drop to 0.
    child->transform()->SetParent(nullptr);
    EXPECT_NEAR(child->transform()->position().x, 2, 1e-5);
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST_F(CoreObjectTest, DeactivatingRunsOnDisableAndReactivatingOnEnable) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    Engine::Get().Frame();
    // Drops the start-up calls, so the list shows that reactivation repeats neither Awake nor
    // Start. The frame stepped while inactive must add no Update, and OnEnable must run within
    // SetActive itself, as no frame follows it.
    mCalls.clear();
    go->SetActive(false);
    Engine::Get().Frame();
    go->SetActive(true);
    std::vector<std::string> expected = {"p:OnDisable", "p:OnEnable"};
    EXPECT_EQ(mCalls, expected);
}
