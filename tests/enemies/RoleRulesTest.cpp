#include <gtest/gtest.h>

#include <vector>

#include "RoleScene.h"
#include "enemies/HittableAttr.h"
#include "enemies/RoleStateHit.h"
#include "enemies/RoleStateWalk.h"
#include "enemies/Shield.h"
#include "flow/ConstInt.h"
#include "objects/BreakableUnit.h"
#include "platform/physics/Collision.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

using namespace rolescene;

namespace {

const std::string kHit = "RoleStateHit";
const std::string kWalk = "RoleStateWalk";

// A body flying into a role at `speed` along +z, as the physics step would report it to the role.
Collision StrikeBy(Collider* pStriker, float pSpeed) {
    Collision c;
    c.mCollider = pStriker;
    c.mRigidbody = pStriker->attachedRigidbody();
    c.mRelativeVelocity = {0, 0, -pSpeed};            // the struck side relative to the striker
    c.mContacts.push_back({{0, 1, 0}, {0, 0, 1}, 0}); // the normal points from the striker to the role
    return c;
}

// A prop-like striker far from everything, floating, with its hitting part.
HittableAttr* Striker(int pLayer, int pStrikes, bool pActive) {
    GameObject* go = GameObject::Create("Striker");
    go->layer = pLayer;
    go->transform()->SetPosition({50, 5, 50});
    go->AddComponent<Rigidbody>()->SetUseGravity(false);
    go->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
    auto* attr = go->AddComponent<HittableAttr>();
    attr->InitAttr(nullptr);
    attr->SetActiveCount(pStrikes);
    if (pActive) attr->Active();
    return attr;
}

} // namespace

class RoleRulesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Floor();
        Player({0, 0, 25});
        kicker = GameObject::Create("Kicker")->transform();
    }
    Role* Woken(const std::string& tmpl, int hp, const Vector3& pos = {}) {
        Role* r = Spawn(tmpl, pos);
        r->RoleHp = hp;
        r->WakeUp();
        r->DelRoleDead = [this] { deaths++; };
        Engine::Get().Frame();
        return r;
    }
    Transform* kicker = nullptr;
    int deaths = 0;
};

// A grab wears the front shield first; then a role with hit points to spare flinches and loses
// one; only the last point lets the grab through.
TEST_F(RoleRulesTest, GrabRefusalWearsShieldsAndHitPoints) {
    struct Case {
        const char* tmpl;
        int hp;
        int shieldVal;
        std::vector<bool> grabbed;
        std::vector<int> hpAfter;
    };
    const Case cases[] = {
        {"Enemy", 1, 0, {true}, {1}},
        {"Enemy", 3, 0, {false, false, true}, {2, 1, 1}},
        {"EnemyShield", 1, 1, {false, true}, {1, 1}},
        {"EnemyShield", 2, 3, {false, false, false, false, true}, {2, 2, 2, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tmpl) + " hp " + std::to_string(c.hp));
        Role* r = Woken(c.tmpl, c.hp);
        if (c.shieldVal) r->Shields().front()->Val = c.shieldVal;
        for (size_t i = 0; i < c.grabbed.size(); ++i) {
            bool shielded = !r->Shields().empty();
            EXPECT_EQ(r->GrabableTrans(), shielded ? r->Shields().front()->transform() : r->MainDragTrans());
            int hpBefore = r->RoleHp;
            EXPECT_EQ(r->GrabTo({0, 1, 5}, 0.3f, nullptr), c.grabbed[i]) << "attempt " << i;
            EXPECT_EQ(r->RoleHp, c.hpAfter[i]) << "attempt " << i;
            if (c.grabbed[i]) {
                EXPECT_EQ(r->CurrentStateName(), "");
                EXPECT_TRUE(r->MainDragTrans()->gameObject()->activeSelf());
                for (const auto& rb : r->DollBodies())
                    EXPECT_FALSE(rb->isKinematic());
            } else {
                EXPECT_EQ(r->CurrentStateName(), r->RoleHp < hpBefore ? kHit : kWalk) << "attempt " << i;
            }
            Seconds(0.6f); // the flinch is over
        }
        Object::Destroy(r->gameObject());
        Engine::Get().Frame();
    }
}

// A kick wears a shield and does nothing else; a non-lethal one makes the role flinch, and a
// flinching or sleeping role ignores kicks.
TEST_F(RoleRulesTest, KicksWearShieldsThenFlinchThenKill) {
    struct Case {
        const char* name;
        const char* tmpl;
        int hp;
        bool wake;
        float pause; // seconds between the kicks
        std::vector<int> hpAfter;
        std::vector<std::string> stateAfter;
        int deaths;
    };
    const Case cases[] = {
        {"two points", "Enemy", 2, true, 0.6f, {1, 0}, {kHit, kWalk}, 1},
        {"kick while flinching", "Enemy", 2, true, 0.1f, {1, 1}, {kHit, kHit}, 0},
        {"asleep", "Enemy", 1, false, 0.1f, {1}, {""}, 0},
        {"shield of one", "EnemyShield", 1, true, 0.1f, {1, 0}, {kWalk, kWalk}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deaths = 0;
        Role* r = Spawn(c.tmpl, {});
        r->RoleHp = c.hp;
        r->DelRoleDead = [this] { deaths++; };
        if (!r->Shields().empty()) r->Shields().front()->Val = 1;
        if (c.wake) r->WakeUp();
        Engine::Get().Frame();
        for (size_t i = 0; i < c.hpAfter.size(); ++i) {
            r->Kicked(kicker);
            EXPECT_EQ(r->RoleHp, c.hpAfter[i]) << "kick " << i;
            EXPECT_EQ(r->CurrentStateName(), c.stateAfter[i]) << "kick " << i;
            Seconds(c.pause);
        }
        EXPECT_EQ(deaths, c.deaths);
        Object::Destroy(r->gameObject());
        Engine::Get().Frame();
    }
}

// A lethal kick: limp, flying along the kick, grey, bleeding at the pelvis, reported once.
TEST_F(RoleRulesTest, LethalKickThrowsAGreyBleedingRagdollAndReportsOnce) {
    Role* r = Woken("Enemy", 1);
    r->Kicked(kicker);
    EXPECT_EQ(r->RoleHp, 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(r->IsAvailable());
    EXPECT_FALSE(r->StateMachine()->IsActive());
    EXPECT_FALSE(r->MainCollider()->enabled());
    for (const auto& rb : r->DollBodies()) {
        EXPECT_FALSE(rb->isKinematic());
        EXPECT_GT(rb->velocity().z, 1.0f) << rb->gameObject()->name;
    }
    for (MeshRenderer* mr : r->BodyTrans()->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
        if (mr->transform()->IsChildOf(r->FaceTrans())) continue; // the features keep their ink
        ASSERT_TRUE(mr->drawMaterial());
        EXPECT_FLOAT_EQ(mr->drawMaterial()->color.r, 0.5f) << mr->gameObject()->name;
    }
    EXPECT_TRUE(r->BodyTrans()->Find("BlooddeadEnemy"));
    r->Kicked(kicker);
    Seconds(1);
    EXPECT_EQ(deaths, 1);
}

// Being struck: only an active hitting part of a prop, a role or a default-layer body, faster
// than 0.2 m/s, hurts, with the striking speed (5..30) as the kick force; a flying body makes a
// hostage flinch but does not hurt it. Each hurt spends a strike.
TEST_F(RoleRulesTest, StrikesHurtOnlyAboveTheSpeedAndFromHittingLayers) {
    struct Case {
        const char* name;
        const char* tmpl;
        int layer;
        float speed;
        bool attrActive;
        int hpAfter; // from 2
        std::string stateAfter;
        float kickForce;
        int strikesLeft; // of 5
    };
    const int prop = ConstInt::LAYER_KICKABLE, role = ConstInt::LAYER_ROLE;
    const Case cases[] = {
        {"exactly 0.2", "Enemy", prop, 0.2f, true, 2, kWalk, 30, 5},
        {"just above", "Enemy", prop, 0.21f, true, 1, kHit, 5, 4},
        {"mid speed, default layer", "Enemy", ConstInt::LAYER_DEFAULT, 12, true, 1, kHit, 12, 4},
        {"fast body", "Enemy", role, 80, true, 1, kHit, 30, 4},
        {"scenery layer", "Enemy", ConstInt::LAYER_MAP, 12, true, 2, kWalk, 30, 5},
        {"part switched off", "Enemy", prop, 12, false, 2, kWalk, 30, 5},
        {"hostage, flying role", "Hostage", role, 12, true, 2, kHit, 30, 4},
        {"hostage, prop", "Hostage", prop, 12, true, 1, kHit, 12, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Role* r = Woken(c.tmpl, 2);
        HittableAttr* attr = Striker(c.layer, 5, c.attrActive);
        Engine::Get().Frame(); // the striker enters the simulation
        r->OnCollisionEnter(StrikeBy(attr->GetComponent<Collider>(), c.speed));
        EXPECT_EQ(r->RoleHp, c.hpAfter);
        EXPECT_EQ(r->CurrentStateName(), c.stateAfter);
        EXPECT_FLOAT_EQ(r->KickForce(), c.kickForce);
        EXPECT_EQ(attr->ActiveCount(), c.strikesLeft);
        Object::Destroy(r->gameObject());
        Object::Destroy(attr->gameObject());
        Engine::Get().Frame();
    }
}

// A corpse's parts strike once between them; a prop strikes five times.
TEST_F(RoleRulesTest, ACorpseStrikesOneRoleAPropFive) {
    Role* corpse = Woken("Enemy", 1, {0, 0, -8});
    corpse->Kicked(kicker);
    auto& parts = *corpse->HAttrList();
    for (const auto& p : parts)
        EXPECT_TRUE(p->IsActive());
    Role* first = Woken("Enemy", 2, {3, 0, 0});
    Role* second = Woken("Enemy", 2, {-3, 0, 0});
    first->OnCollisionEnter(StrikeBy(parts[0]->GetComponent<Collider>(), 8));
    second->OnCollisionEnter(StrikeBy(parts[5]->GetComponent<Collider>(), 8));
    EXPECT_EQ(first->RoleHp, 1);
    EXPECT_EQ(second->RoleHp, 2);

    HittableAttr* prop = Striker(ConstInt::LAYER_KICKABLE, 5, true);
    Engine::Get().Frame();
    std::vector<Role*> crowd;
    for (int i = 0; i < 6; ++i)
        crowd.push_back(Woken("Enemy", 1, {-10.0f + 3 * i, 0, 8}));
    for (Role* r : crowd)
        r->OnCollisionEnter(StrikeBy(prop->GetComponent<Collider>(), 8));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(crowd[i]->RoleHp, i < 5 ? 0 : 1) << "role " << i;
    EXPECT_EQ(deaths, 5 + 1);
}

// A corpse that lands on the floor before touching anyone can no longer hurt.
TEST_F(RoleRulesTest, ALandedCorpseStopsHurting) {
    Role* corpse = Woken("Enemy", 1, {0, 1.5f, -6});
    corpse->Kicked(kicker);
    Seconds(2.5f);
    for (const auto& p : *corpse->HAttrList())
        EXPECT_FALSE(p->IsActive()) << p->gameObject()->name;
    for (const auto& d : *corpse->HMDList())
        EXPECT_TRUE(d->MapDone());
    Role* later = Woken("Enemy", 2, {6, 0, 6});
    later->OnCollisionEnter(StrikeBy(corpse->HAttrList()->front()->GetComponent<Collider>(), 10));
    EXPECT_EQ(later->RoleHp, 2);
}

// Through the physics: a prop thrown at a role hurts it through the role's own collider; thrown
// at a shielded role it meets the shield, which takes the hit (and the prop's strike) instead.
TEST_F(RoleRulesTest, AThrownPropHurtsARoleOrWearsItsShield) {
    struct Case {
        const char* tmpl;
        int hpAfter; // from 2
        int shieldAfter;
    };
    for (const Case& c : {Case{"Enemy", 1, -1}, Case{"EnemyShield", 2, 2}}) {
        SCOPED_TRACE(c.tmpl);
        Role* r = Woken(c.tmpl, 2, {0, 0, 0});
        r->transform()->SetRotation(Quaternion::Euler({0, 180, 0})); // facing the throw
        HittableAttr* prop = Striker(ConstInt::LAYER_KICKABLE, 5, true);
        prop->transform()->SetPosition({0, 1.1f, 3});
        Engine::Get().Frame();
        prop->GetComponent<Rigidbody>()->SetVelocity({0, 0, -12});
        Seconds(0.5f);
        EXPECT_EQ(r->RoleHp, c.hpAfter);
        if (c.shieldAfter >= 0) {
            ASSERT_EQ(r->Shields().size(), 1u);
            EXPECT_EQ(r->Shields().front()->Val, c.shieldAfter);
        }
        EXPECT_EQ(prop->ActiveCount(), 4);
        EXPECT_TRUE(r->HasBeenKicked());
        Object::Destroy(r->gameObject());
        Object::Destroy(prop->gameObject());
        Engine::Get().Frame();
    }
}

// The shield's last point crumbles its breakable: the plates fly apart and the label empties.
TEST_F(RoleRulesTest, TheLastPointCrumblesTheShieldIntoItsPlates) {
    Role* r = Woken("EnemyShield", 1);
    Shield* shield = r->Shields().front().Get();
    ASSERT_TRUE(shield->mBreakable && shield->mTxtVal);
    EXPECT_EQ(shield->mTxtVal->text, "3");
    shield->Val = 1;
    r->Kicked(kicker);
    EXPECT_TRUE(r->Shields().empty());
    EXPECT_EQ(r->RoleHp, 1);
    EXPECT_TRUE(shield->mBreakable->HasCrumbled());
    EXPECT_FALSE(shield->mBreakable->Pieces().empty());
    EXPECT_EQ(shield->mTxtVal->text, "");
    EXPECT_EQ(r->GrabableTrans(), r->MainDragTrans());
    Seconds(0.5f);
    EXPECT_FALSE(Engine::Get().hasFatalError());
}
