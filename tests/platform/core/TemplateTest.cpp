/*
 * Loads prefab templates from JSON fixtures, instantiates them, and checks scene switching by
 * handles into the old scene. Two probe components are registered by name so that fixtures can
 * fill their fields, and the tests read those fields back from the instances. Failures are
 * observed in two ways, through the captured warnings and through the engine's fatal-error flag. A
 * malformed template raises the flag, while a missing one only warns, so the test that loads
 * malformed files relaunches the engine after each.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Reflect.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "support/TestEngine.h"

namespace {

class CoreProbe : public MonoBehaviour {
public:
    std::string label;
    float speed = 0;
    Ref<Transform> target;
    Ref<GameObject> other;
};

// A probe with a field every template must give and a check across its object.
class CheckedProbe : public MonoBehaviour {
public:
    float goal = 0;
};

} // namespace

KL_REGISTER(CheckedProbe, MonoBehaviour) {
    t.Field("goal", &CheckedProbe::goal).Required().Check([](const CheckedProbe& p, LoadContext& ctx) {
        // The check receives the loaded component on its object, so it can look at its neighbours.
        // True accepts the template; the result of Fail rejects it, and its text becomes part of
        // the warning that the BadCheck case looks for.
        if (p.GetComponent<CoreProbe>()) return true;
        return ctx.Fail("needs a CoreProbe beside it");
    });
}

KL_REGISTER(CoreProbe, MonoBehaviour) {
    // Min applies to the field named just before it, here speed. Moved along the chain it would
    // bound another field, and the BadRange case would no longer fail on speed.
    t.Field("label", &CoreProbe::label)
        .Field("speed", &CoreProbe::speed)
        .Min(0)
        .Field("target", &CoreProbe::target)
        .Field("other", &CoreProbe::other);
}

class TemplateTest : public EngineTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, which would otherwise run with the former directory.
        mResourceDir = FixtureDir() + "/core";
        EngineTest::SetUp();
    }
};

TEST_F(TemplateTest, NestedTemplateWithOverridesAndRelativeReferences) {
    auto prefab = Resources::Load<Prefab>("Prefabs/Unit");
    ASSERT_TRUE(prefab);
    GameObject* unit = Object::Instantiate(prefab);
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->tag, "Kickable");
    EXPECT_EQ(unit->layer, 12);
    EXPECT_NEAR(unit->transform()->position().y, 2, 1e-5);
    auto* probe = unit->GetComponent<CoreProbe>();
    Transform* arm = unit->transform()->Find("Arm");
    ASSERT_TRUE(arm);
    EXPECT_EQ(probe->target.Get(), arm->Find("Tip"));
    EXPECT_EQ(probe->other.Get(), arm->gameObject());
    EXPECT_EQ(arm->GetComponent<CoreProbe>()->label, "arm");
    EXPECT_EQ(arm->Find("Tip")->GetComponent<CoreProbe>()->label, "tip");
    // A reference inside the nested template resolves from that template's root ("." is the root).
    EXPECT_EQ(arm->Find("Tip")->GetComponent<CoreProbe>()->target.Get(), arm);
    EXPECT_TRUE(arm->Find("Extra"));
}

// Values are converted once per template; references resolve in each instance.
TEST_F(TemplateTest, InstancesOfOneTemplateHaveTheirOwnValuesAndReferences) {
    auto prefab = Resources::Load<Prefab>("Prefabs/Unit");
    ASSERT_TRUE(prefab);
    GameObject* first = Object::Instantiate(prefab);
    Transform* firstArm = first->transform()->Find("Arm");
    // A write to one instance must not reach the template: if the value were shared, the second
    // instance's label below would read "changed" as well.
    firstArm->GetComponent<CoreProbe>()->label = "changed";
    GameObject* second = Object::Instantiate(prefab);
    Transform* arm = second->transform()->Find("Arm");
    ASSERT_TRUE(arm);
    EXPECT_EQ(arm->GetComponent<CoreProbe>()->label, "arm");
    EXPECT_EQ(second->GetComponent<CoreProbe>()->target.Get(), arm->Find("Tip"));
    EXPECT_EQ(arm->Find("Tip")->GetComponent<CoreProbe>()->target.Get(), arm);
    // Making the second instance must not rebind the references of the first.
    EXPECT_EQ(first->GetComponent<CoreProbe>()->target.Get(), firstArm->Find("Tip"));
}

TEST_F(TemplateTest, InstantiateAtPoseAndUnderParent) {
    auto prefab = Resources::Load<Prefab>("Prefabs/Part");
    GameObject* a = Object::Instantiate(prefab, Vector3{5, 0, 0}, Quaternion::identity());
    // Read on the child rather than the root, to show that the given pose carries the whole
    // hierarchy.
    EXPECT_NEAR(a->transform()->Find("Tip")->position().x, 5, 1e-5);
    GameObject* b = Object::Instantiate(prefab, a->transform());
    EXPECT_EQ(b->transform()->parent(), a->transform());
    // No pose was given here, so the world x of 5 comes from the parent.
    EXPECT_NEAR(b->transform()->position().x, 5, 1e-5);
}

TEST_F(TemplateTest, MistakesAreReportedWithFileObjectAndField) {
    struct Case {
        const char* path;
        std::vector<std::string> fragments;
    };
    const Case cases[] = {
        {"Prefabs/BadType", {"BadType.json", "Bad/Inner", "NoSuchThing"}},
        {"Prefabs/BadField", {"BadField.json", "Bad/Inner", "nosuch"}},
        {"Prefabs/BadValue", {"BadValue.json", "Bad/Inner", "speed", "expected a number"}},
        {"Prefabs/BadRef", {"BadRef.json", "Bad/Inner", "target", "Missing/Child"}},
        {"Prefabs/BadLayer", {"BadLayer.json", "Bad/Inner", "layer"}},
        {"Prefabs/BadRange", {"BadRange.json", "speed", "out of range"}},
        {"Prefabs/BadJson", {"BadJson.json", "not valid JSON"}},
        {"Prefabs/CycleA", {"cycle", "Prefabs/CycleA"}},
        {"Prefabs/BadRequired", {"BadRequired.json", "Bad/Inner", "goal", "needs a value"}},
        {"Prefabs/BadCheck", {"BadCheck.json", "Bad/Inner", "needs a CoreProbe"}},
        {"Prefabs/BadMesh", {"BadMesh.json", "Bad/Inner", "mesh", "Cubee"}},
        {"Prefabs/BadMaterial", {"BadMaterial.json", "Bad/Inner", "material", "Materials/Nowhere"}},
    };
    for (const Case& c : cases) {
        // Drops warnings left from earlier, so that the count below belongs to this load alone.
        TakeWarnings();
        EXPECT_FALSE(Resources::Load<Prefab>(c.path)) << c.path;
        auto lines = TakeWarnings();
        // One mistake gives exactly one warning. The assertion also guards the reads of lines[0]
        // below.
        ASSERT_EQ(lines.size(), 1u) << c.path;
        for (const auto& f : c.fragments)
            EXPECT_NE(lines[0].find(f), std::string::npos) << c.path << ": " << lines[0];
        EXPECT_TRUE(Engine::Get().hasFatalError());
        // Gives the next case an engine without the fatal flag; otherwise its check of the flag
        // could pass on this case's error.
        Relaunch();
    }
}

// The counterpart of the BadRequired and BadCheck cases: with goal given and a CoreProbe beside
// it, the same two rules let the template load.
TEST_F(TemplateTest, RequiredFieldsAndChecksPassWhenMet) {
    auto prefab = Resources::Load<Prefab>("Prefabs/GoodChecked");
    ASSERT_TRUE(prefab);
    GameObject* go = Object::Instantiate(prefab);
    EXPECT_FLOAT_EQ(go->GetComponent<CheckedProbe>()->goal, 2);
}

TEST_F(TemplateTest, MissingResourceIsNoneWithOneWarning) {
    EXPECT_FALSE(Resources::Load<Prefab>("Prefabs/Nowhere"));
    auto lines = TakeWarnings();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Prefabs/Nowhere"), std::string::npos);
    EXPECT_FALSE(Engine::Get().hasFatalError());
}

TEST_F(TemplateTest, SceneSwitchAtEndOfFrameNullsOldHandles) {
    ASSERT_TRUE(Engine::Get().LoadSceneNow("First"));
    GameObject* unit = GameObject::Find("Holder/UnitA");
    ASSERT_TRUE(unit);
    Ref<CoreProbe> probe(unit->GetComponent<CoreProbe>());
    GameObject* keeper = GameObject::Create("Keeper");
    Object::DontDestroyOnLoad(keeper);
    Ref<GameObject> kept(keeper);
    EXPECT_EQ(SceneManager::BuildIndexOf("First"), 0);
    // Index 1 is the second scene, as First has index 0. The call only accepts the request: the
    // old scene stays active and its handles stay valid until the frame runs.
    ASSERT_TRUE(SceneManager::LoadScene(1));
    EXPECT_TRUE(probe);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    Engine::Get().Frame();
    // The Ref turned null with its object. The raw pointer unit has no such protection and must
    // not be used after the frame.
    EXPECT_FALSE(probe);
    EXPECT_TRUE(kept);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_FALSE(SceneManager::LoadScene("Nope"));
}
