#include <gtest/gtest.h>

#include <vector>

#include "RoleScene.h"
#include "enemies/Emoji.h"
#include "flow/ConstInt.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "support/TestEngine.h"

using namespace rolescene;

namespace {
const std::string kWalk = "RoleStateWalk";
const std::string kAttack = "RoleStateAttack";
const std::string kHit = "RoleStateHit";
const std::string kWait = "RoleStateWait";
const std::string kVictory = "RoleStateVictory";
} // namespace

class RoleStateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Floor();
        player = Player({0, 0, 1.5f}); // 1.2 m from a role at the origin: within reach
    }
    Role* Enemy(int hp, const char* tmpl = "Enemy") {
        Role* r = Spawn(tmpl, {});
        r->RoleHp = hp;
        r->WakeUp();
        return r;
    }
    PlayerController* player = nullptr;
};

// Reaching the player opens a swing at once; each swing hits once, 0.33 s in; swings repeat
// every AttackCD while the player stays within AttackDistance + 1; a flinch returns to the
// attack with a fresh swing; beyond that reach the enemy walks again once its swing is over.
TEST_F(RoleStateTest, WalkAttackFlinchRecoverAndWalkAgain) {
    Role* r = Enemy(3);
    EXPECT_EQ(r->CurrentStateName(), kWalk);
    Engine::Get().Frame();
    EXPECT_EQ(r->CurrentStateName(), kAttack);
    Seconds(0.25f);
    EXPECT_EQ(player->PlayerHP, 7);
    Seconds(0.2f);
    EXPECT_EQ(player->PlayerHP, 6);
    Seconds(1.3f); // t = 1.75: inside the cool-down
    EXPECT_EQ(player->PlayerHP, 6);
    Seconds(0.65f); // the second swing began at 2 s and hit at 2.33 s
    EXPECT_EQ(player->PlayerHP, 5);

    EXPECT_FALSE(r->GrabTo({0, 1, 1}, 0.3f, nullptr)); // three points: a flinch
    EXPECT_EQ(r->CurrentStateName(), kHit);
    EXPECT_FALSE(r->IsAvailable());
    Seconds(0.4f);
    EXPECT_EQ(r->CurrentStateName(), kHit);
    Seconds(0.15f);
    EXPECT_EQ(r->CurrentStateName(), kAttack);
    Seconds(0.4f);
    EXPECT_EQ(player->PlayerHP, 4);

    player->transform()->SetPosition({0, 0, 2.8f}); // 2.5 m: beyond reach, within reach + 1
    Seconds(2.1f);
    EXPECT_EQ(r->CurrentStateName(), kAttack);
    EXPECT_EQ(player->PlayerHP, 3);

    player->transform()->SetPosition({0, 0, 8});
    Seconds(0.6f);
    EXPECT_EQ(r->CurrentStateName(), kWalk);
    EXPECT_EQ(player->PlayerHP, 3);
}

TEST_F(RoleStateTest, APlayerWhoStepsAwayBeforeTheHitMomentIsNotHit) {
    Role* r = Enemy(1);
    Engine::Get().Frame();
    ASSERT_EQ(r->CurrentStateName(), kAttack);
    Seconds(0.2f);
    player->transform()->SetPosition({0, 0, 5});
    Seconds(0.5f);
    EXPECT_EQ(player->PlayerHP, 7);
    EXPECT_EQ(r->CurrentStateName(), kWalk);
}

// Game over freezes every living, awake role, a flinching one too: its flinch never recovers
// into a strike on a dead player. A revive wakes them into walking again.
TEST_F(RoleStateTest, FreezeHoldsEveryAwakeRoleAndAReviveWakesThem) {
    Role* flinching = Enemy(2);
    Engine::Get().Frame();
    flinching->Kicked(GameObject::Create("Kicker")->transform());
    ASSERT_EQ(flinching->CurrentStateName(), kHit);
    Role* walker = Spawn("Enemy", {6, 0, 6});
    walker->WakeUp();
    Role* asleep = Spawn("Enemy", {-6, 0, 6});
    Engine::Get().Frame();
    for (Role* r : {flinching, walker, asleep})
        r->Freeze();
    EXPECT_EQ(flinching->CurrentStateName(), kWait);
    EXPECT_EQ(walker->CurrentStateName(), kWait);
    EXPECT_EQ(asleep->CurrentStateName(), "");
    Seconds(3);
    EXPECT_EQ(flinching->CurrentStateName(), kWait);
    EXPECT_EQ(player->PlayerHP, 7);
    flinching->WakeUp();
    EXPECT_EQ(flinching->CurrentStateName(), kWalk);
}

// Hostages stay without a state: a flinch returns to none; a win celebrates with the emoji of
// the hostage's sex.
TEST_F(RoleStateTest, HostagesFlinchBackToNoStateAndCelebrate) {
    struct Case {
        const char* tmpl;
        int icon; // shown on a win
    };
    for (const Case& c : {Case{"Hostage", static_cast<int>(EmojiType::Happy)},
                          Case{"HostageFemale", static_cast<int>(EmojiType::Kiss)}}) {
        SCOPED_TRACE(c.tmpl);
        Role* h = Spawn(c.tmpl, {3, 0, 0});
        h->WakeUp();
        Emoji* emoji = h->RoleEmoji();
        EXPECT_TRUE(emoji->mEmojis[static_cast<int>(EmojiType::Cry)]->activeSelf());
        EXPECT_EQ(h->CurrentStateName(), "");
        h->StateMachine()->ChangeState(kHit);
        Seconds(0.6f);
        EXPECT_EQ(h->CurrentStateName(), "");
        h->Win();
        EXPECT_EQ(h->CurrentStateName(), kVictory);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(emoji->mEmojis[i]->activeSelf(), i == c.icon) << i;
        Object::Destroy(h->gameObject());
        Engine::Get().Frame();
    }
}

// On a navigation mesh an enemy 6 m away walks up to the player and strikes every AttackCD.
TEST_F(RoleStateTest, AnEnemySixMetresAwayWalksUpAndStrikesEveryCoolDown) {
    player->transform()->SetPosition({0, 0, 6});
    Role* r = Enemy(1);
    std::vector<double> hits;
    int hp = player->PlayerHP;
    for (int frame = 0; frame < 30 * 14; ++frame) {
        Engine::Get().Frame();
        if (player->PlayerHP < hp) {
            hits.push_back(Time::time);
            hp = player->PlayerHP;
        }
    }
    ASSERT_GE(hits.size(), 4u);
    // 6 m at 1.1 m/s, less the reach: the first strike lands within about 5 s.
    EXPECT_GT(hits[0], 2.5);
    EXPECT_LT(hits[0], 6.0);
    for (size_t i = 1; i < hits.size(); ++i)
        EXPECT_NEAR(hits[i] - hits[i - 1], r->AttackCD, 0.1) << "strike " << i;
    float gap = Vector3::Distance(r->transform()->position(), player->transform()->position());
    EXPECT_LT(gap, r->AttackDistance + 0.3f + 0.05f);
    EXPECT_TRUE(r->Agent()->isOnNavMesh());
}
