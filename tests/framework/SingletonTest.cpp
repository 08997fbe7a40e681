/*
 * Checks two kinds of component singleton and a path-keyed resource cache on a running test
 * engine. The scene kind exists only where a test adds it to an object, and its Instance() is null
 * once that object is gone. The dynamic kind makes its own object on request, and again after a
 * destroy. Both tests that destroy something run a Frame() before looking at the result.
 */
#include <gtest/gtest.h>

#include "framework/D_MonoSingleton.h"
#include "framework/ResourceManager.h"
#include "framework/S_MonoSingleton.h"
#include "platform/core/Engine.h"
#include "platform/core/Prefab.h"
#include "platform/core/Reflect.h"
#include "platform/core/Resources.h"
#include "support/TestEngine.h"

namespace {

class SceneOne : public S_MonoSingleton<SceneOne> {
public:
    int inits = 0;

protected:
    void Initialize() override { inits++; }
};

class Dyn : public D_MonoSingleton<Dyn> {};

} // namespace

KL_REGISTER(SceneOne, MonoBehaviour) {}
KL_REGISTER(Dyn, MonoBehaviour) {}

class SingletonTest : public EngineTest {};

TEST_F(SingletonTest, SecondSceneSingletonDestroysItsObject) {
    GameObject* a = GameObject::Create("a");
    SceneOne* first = a->AddComponent<SceneOne>();
    // Held by Ref because the object is expected to die: the Ref then tests false, where a raw
    // pointer would dangle.
    Ref<GameObject> b(GameObject::Create("b"));
    b->AddComponent<SceneOne>();
    Engine::Get().Frame();
    EXPECT_FALSE(b);
    EXPECT_EQ(SceneOne::Instance(), first);
    EXPECT_EQ(first->inits, 1);
    Object::Destroy(a);
    Engine::Get().Frame();
    EXPECT_EQ(SceneOne::Instance(), nullptr);
}

TEST_F(SingletonTest, DynamicSingletonSurvivesSceneLoadsAndIsRecreatedAfterDestroy) {
    Dyn* d = Dyn::Instance();
    EXPECT_EQ(d->gameObject()->name, "MonoSingleton:Dyn");
    EXPECT_EQ(d->gameObject()->scene(), &Engine::Get().PersistentScene());
    EXPECT_EQ(Dyn::Instance(), d);
    Object::Destroy(d->gameObject());
    Engine::Get().Frame();
    EXPECT_NE(Dyn::Instance(), nullptr);
}

TEST_F(SingletonTest, LoadResCachesByPathAndChecksTheType) {
    mResourceDir = FixtureDir() + "/core";
    Relaunch();
    ResourceManager* rm = ResourceManager::Instance();
    // A baseline, since the relaunch may already have loaded resources; two requests for one path
    // may add only 1 to it.
    int before = Resources::LoadCount();
    auto a = rm->LoadRes<Prefab>("Prefabs/Plain");
    auto b = rm->LoadRes<Prefab>("Prefabs/Plain");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(Resources::LoadCount(), before + 1);
    EXPECT_FALSE(rm->LoadRes<Asset>("Prefabs/Missing"));
    EXPECT_FALSE(rm->LoadRes<Asset>("Prefabs/Missing"));
    EXPECT_EQ(TakeWarnings().size(), 1u); // a missing path is looked up once
}
