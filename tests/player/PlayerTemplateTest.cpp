#include <gtest/gtest.h>

#include "flow/PlayerData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "player/Hook.h"
#include "player/PlayerController.h"
#include "support/TestEngine.h"

// Small templates with the faults a designer can make: hands without "LeftHand", without a
// hook, a hook without its handle, a player without its leg.
class PlayerTemplateTest : public EngineTest {
protected:
    void SetUp() override {
        PlayerData::Unload();
        mResourceDir = FixtureDir() + "/player";
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        PlayerData::Unload();
    }
    bool LoggedAll(std::initializer_list<const char*> parts) const {
        for (const auto& [level, line] : mLog) {
            if (level < LogLevel::Warning) continue;
            bool all = true;
            for (const char* p : parts)
                all = all && line.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
};

// A bad hands template is refused with an error naming its file, object and field; the old
// hands stay on and the player can still act.
TEST_F(PlayerTemplateTest, BadHandsAreRefusedAndTheOldHandsStay) {
    PlayerData::Instance()->CurrentRoleID = 2;
    GameObject* go = Object::Instantiate(Resources::Load<Prefab>("Prefabs/Player"));
    ASSERT_TRUE(go);
    auto* player = go->GetComponent<PlayerController>();
    player->ShowCurrentRole();
    Engine::Get().RunFrames(1);
    ASSERT_TRUE(player->mHook);
    const Ref<GameObject> good = player->mHandsGo;
    struct Case {
        int id;
        std::initializer_list<const char*> message;
    };
    for (const Case& c : {Case{0, {"Prefabs/Hands/Hands_00", "Hands_00", "LeftHand"}},
                          Case{1, {"Prefabs/Hands/Hands_01", "Hands_01", "Hook"}},
                          Case{3, {"Hands_03", "mHandleTrans"}}, Case{5, {"Prefabs/Hands/Hands_05"}}}) {
        SCOPED_TRACE(c.id);
        PlayerData::Instance()->CurrentRoleID = c.id;
        player->ShowCurrentRole();
        Engine::Get().RunFrames(1);
        EXPECT_TRUE(LoggedAll(c.message));
        EXPECT_EQ(player->mHandsGo, good);
        EXPECT_TRUE(player->mHook);
        EXPECT_FALSE(player->IsActing());
    }
}

TEST_F(PlayerTemplateTest, APlayerWithoutItsLegIsALoadErrorNamingTheField) {
    EXPECT_FALSE(Resources::Load<Prefab>("Prefabs/PlayerWithoutLeg"));
    EXPECT_TRUE(LoggedAll({"PlayerWithoutLeg", "MyLegTrans"}));
}
