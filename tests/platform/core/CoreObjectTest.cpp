/*
 * Drives the object model frame by frame and checks callback order, destruction, handles,
 * transforms and change counts. Probe writes the callbacks it receives through gCalls, which the
 * fixture points at its own list for the length of a test. Destroy only marks an object, and a
 * later Frame carries it out, so the destruction tests act, run frames and then look at the
 * handles. A frame lasts 1/30 s before scaling, which the frame counts rely on.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "support/TestEngine.h"

namespace {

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

// Asks twice for its own destruction, then writes to the object in OnDestroy, so the second
// request must change nothing and the object must stay valid until its callbacks are done.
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
        // Cleared before the engine shuts down, so callbacks during the teardown add nothing to
        // mCalls and no pointer to the dying fixture remains.
        gCalls = nullptr;
        EngineTest::TearDown();
    }
    std::vector<std::string> mCalls;
};

TEST_F(CoreObjectTest, EntryPointsRunInLoopOrder) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    Engine::Get().Frame();
    std::vector<std::string> expected = {"p:Awake",       "p:OnEnable", "p:Start",
                                         "p:FixedUpdate", "p:Update",   "p:LateUpdate"};
    EXPECT_EQ(mCalls, expected);
}

TEST_F(CoreObjectTest, OnlyOverriddenEntryPointsAreCalled) {
    EXPECT_EQ(EntryMaskOf<Quiet>(), 0u);
    // Probe overrides Awake, OnEnable, Start, OnDisable and OnDestroy too, yet they add no bits:
    // the mask covers just the three update calls.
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
    Engine::Get().RunFrames(45); // 0.75 s of game time
    EXPECT_TRUE(g);
    // 65 frames at half speed make about 1.08 s, past the 1 s delay.
    Engine::Get().RunFrames(20);
    EXPECT_FALSE(g);
}

TEST_F(CoreObjectTest, TransformWorldAndLocal) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    parent->transform()->SetPosition({1, 2, 3});
    parent->transform()->SetEulerAngles({0, 90, 0});
    // The parent's 90 degree yaw turns local +z into world +x, so the child stands at (1, 2, 3) +
    // (1, 0, 0) = (2, 2, 3).
    child->transform()->SetLocalPosition({0, 0, 1});
    Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 3, 1e-5);
    EXPECT_EQ(parent->transform()->Find("child"), child->transform());
    // Detaching keeps the world position by default; had the local one been kept, x would be 0.
    child->transform()->SetParent(nullptr);
    EXPECT_NEAR(child->transform()->position().x, 2, 1e-5);
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

// Two readers look at the change counts at random times while transforms move and change
// parents: each must see a different count exactly when the transform or an ancestor changed
// since its own last look, and hasChanged must stay set until cleared, however the marks were
// cut short.
TEST_F(CoreObjectTest, ChangeCountsTellEveryReaderOfEveryChange) {
    constexpr int kNodes = 5, kReaders = 2;
    std::vector<Transform*> t;
    t.push_back(GameObject::Create("a")->transform());
    t.push_back(GameObject::Create("b", t[0])->transform());
    t.push_back(GameObject::Create("c", t[1])->transform());
    t.push_back(GameObject::Create("d", t[0])->transform());
    t.push_back(GameObject::Create("e")->transform());
    // The expected state: dirty says a node changed since that reader's last look, seen that the
    // reader has looked at all, counts what it read then.
    bool dirty[kReaders][kNodes] = {};
    bool seen[kReaders][kNodes] = {};
    uint32_t counts[kReaders][kNodes] = {};
    bool has[kNodes];
    for (int i = 0; i < kNodes; ++i)
        has[i] = t[i]->hasChanged();
    auto changed = [&](int n) {
        for (int i = 0; i < kNodes; ++i) {
            // IsChildOf must hold for the node itself as well, or a moved leaf would not be
            // marked.
            if (!t[i]->IsChildOf(t[n])) continue;
            has[i] = true;
            for (auto& d : dirty)
                d[i] = true;
        }
    };
    std::mt19937 rng(7);
    for (int step = 0; step < 2000; ++step) {
        int n = static_cast<int>(rng() % kNodes);
        int r = static_cast<int>(rng() % kReaders);
        switch (rng() % 5) {
        case 0:
            t[n]->SetLocalPosition({static_cast<float>(step), 0, 0});
            changed(n);
            break;
        case 1:
            t[n]->SetLocalPositionAndRotation({0, static_cast<float>(step), 0},
                                              Quaternion::Euler({0, 1.0f * step, 0}));
            changed(n);
            break;
        case 2: {
            // c and d move between the roots and b; a, b and e keep their places.
            int moved = rng() % 2 ? 2 : 3;
            const int parents[] = {0, 1, 4};
            // A change is expected even when the drawn parent is the one c or d already has, so
            // SetParent has to count that as well.
            t[moved]->SetParent(t[parents[rng() % 3]], rng() % 2 == 0);
            changed(moved);
            break;
        }
        case 3:
            ASSERT_EQ(t[n]->hasChanged(), has[n]) << "step " << step << " node " << n;
            // Clears this node's flag alone; its children keep theirs, and no reader may see a new
            // count because of it.
            t[n]->ClearHasChanged();
            has[n] = false;
            break;
        default: {
            uint32_t now = t[n]->changeCount();
            // The first look has nothing to compare with and just sets the reader's baseline. A
            // look clears dirty for this reader only, so the other one still has to notice the
            // change.
            if (seen[r][n]) {
                ASSERT_EQ(now != counts[r][n], dirty[r][n]) << "step " << step << " node " << n;
            }
            seen[r][n] = true;
            counts[r][n] = now;
            dirty[r][n] = false;
        }
        }
    }
}

TEST_F(CoreObjectTest, DeactivatingRunsOnDisableAndReactivatingOnEnable) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    Engine::Get().Frame();
    mCalls.clear();
    go->SetActive(false);
    Engine::Get().Frame();
    // OnEnable runs inside this call, as no frame follows; Awake is not repeated.
    go->SetActive(true);
    std::vector<std::string> expected = {"p:OnDisable", "p:OnEnable"};
    EXPECT_EQ(mCalls, expected);
}
