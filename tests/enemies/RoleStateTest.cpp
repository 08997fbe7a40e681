#include <gtest/gtest.h>

#include <vector>

#include "RoleScene.h"
#include "enemies/Emoji.h"
#include "enemies/HittableAttr.h"
#include "flow/ConstInt.h"
#include "flow/PlayerData.h"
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

// Faces follow the state; while the player wears a female skin every face chosen without
// ignoring sex is the Sexy one, while waiting and standing keep their own.
TEST_F(RoleStateTest, FacesFollowTheStateAndTheSkin) {
    struct Case {
        int skin;
        EnemyEmoji walking, attacking, hurt, waiting;
    };
    const Case cases[] = {
        {0, EnemyEmoji::Normal, EnemyEmoji::Angry, EnemyEmoji::Hurt, EnemyEmoji::Normal},
        {2, EnemyEmoji::Sexy, EnemyEmoji::Sexy, EnemyEmoji::Sexy, EnemyEmoji::Normal},
    };
    auto shown = [](Role* r) {
        int face = -1;
        for (int i = 0; i < r->FaceTrans()->childCount(); ++i)
            if (r->FaceTrans()->GetChild(i)->gameObject()->activeSelf()) face = face < 0 ? i : 99;
        return face;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        PlayerData::Instance()->CurrentRoleID = c.skin;
        player->transform()->SetPosition({0, 0, 8});
        Role* r = Enemy(3);
        Engine::Get().Frame();
        EXPECT_EQ(shown(r), static_cast<int>(c.walking));
        player->transform()->SetPosition({0, 0, 1.5f});
        Seconds(0.1f);
        EXPECT_EQ(shown(r), static_cast<int>(c.attacking));
        r->GrabTo({0, 1, 1}, 0.3f, nullptr);
        EXPECT_EQ(shown(r), static_cast<int>(c.attacking)); // a refused grab keeps the face
        Seconds(0.6f);                                      // the flinch is over
        r->Freeze();
        EXPECT_EQ(shown(r), static_cast<int>(c.waiting));
        r->Kicked(GameObject::Create("Kicker")->transform());
        EXPECT_EQ(shown(r), static_cast<int>(c.hurt));
        Object::Destroy(r->gameObject());
        Engine::Get().Frame();
    }
}

// A prop at rest does not strike the enemy that walks into it, whatever its strikes left.
TEST_F(RoleStateTest, WalkingIntoAPropAtRestDoesNotHurt) {
    player->transform()->SetPosition({0, 0, 8});
    GameObject* crate = GameObject::Create("Crate");
    crate->layer = ConstInt::LAYER_KICKABLE;
    crate->transform()->SetPosition({0, 0.25f, 2.5f});
    crate->AddComponent<Rigidbody>()->SetMass(2);
    crate->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    auto* attr = crate->AddComponent<HittableAttr>();
    attr->InitAttr(nullptr);
    attr->SetActiveCount(5);
    attr->Active();
    Role* r = Enemy(2);
    Seconds(4);
    EXPECT_GT(r->transform()->position().z, 2.0f); // it got there
    EXPECT_EQ(r->RoleHp, 2);
    EXPECT_EQ(attr->ActiveCount(), 5);
}
