/*
 * Checks that a trigger placed in a level can call a player method by name. The fixture's helper
 * builds a trigger box bound to the player, and the tests fire it either by walking the player
 * through or by calling it directly.
 */
#include <gtest/gtest.h>

#include "platform/core/MethodTrigger.h"
#include "player/PlayerWorld.h"

class BindingTest : public PlayerWorld {
protected:
    MethodTrigger* Binding(const Vector3& at, const std::string& method, const std::string& tag) {
        GameObject* go = GameObject::Create("ClimaxTrigger");
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale({4, 3, 1});
        go->AddComponent<BoxCollider>()->SetIsTrigger(true);
        auto* b = go->AddComponent<MethodTrigger>();
        b->TargetPath = "Player";
        b->Method = method;
        b->TriggerTag = tag;
        return b;
    }
};

// A level's trigger calls the player's BossBT by name when the player walks through it, once;
// a trigger waiting for another tag stays quiet.
TEST_F(BindingTest, ATriggerOnTheWayCallsBossBulletTimeOnce) {
    ASSERT_TRUE(SpawnPlayer());
    MethodTrigger* climax = Binding({0, 1, 4}, "BossBT", "Player");
    // Both boxes lie on the walk to z = 8, so the tag is what keeps this one quiet.
    MethodTrigger* other = Binding({0, 1, 5}, "BossBT", "Enemy");
    bool arrived = false;
    player->ToNext(Entrance({0, 0, 8}), nullptr, [&] { arrived = true; });
    ASSERT_GE(FramesUntil([&] { return player->IsInBT(); }, 120), 0);
    // The limit is generous because bullet time slows the rest of the walk.
    ASSERT_GE(FramesUntil([&] { return arrived; }, 600), 0);
    EXPECT_EQ(climax->CallCount(), 1);
    EXPECT_EQ(other->CallCount(), 0);
}

TEST_F(BindingTest, AnUnknownMethodOrTargetIsAWarningNotACall) {
    ASSERT_TRUE(SpawnPlayer());
    // Far from the player, so only the direct Call can fire it.
    MethodTrigger* typo = Binding({0, 1, 40}, "BossBTT", "");
    EXPECT_FALSE(typo->Call());
    MethodTrigger* lost = Binding({0, 1, 40}, "BossBT", "");
    lost->TargetPath = "Nobody";
    EXPECT_FALSE(lost->Call());
    EXPECT_EQ(TakeWarnings().size(), 2u);
    EXPECT_FALSE(player->IsInBT());
}
