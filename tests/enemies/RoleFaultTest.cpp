#include <gtest/gtest.h>

#include "RoleScene.h"
#include "platform/physics/Joint.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestEngine.h"

using namespace rolescene;

class RoleFaultTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Floor();
        Player({0, 0, 20});
        kicker = GameObject::Create("Kicker")->transform();
    }
    Transform* kicker = nullptr;
};

// God-like holds for hostages only: an enemy that could not die would keep its room open.
TEST_F(RoleFaultTest, GodLikeSparesHostagesButNotEnemies) {
    struct Case {
        const char* tmpl;
        int deaths;
        bool machineOn;
    };
    for (const Case& c : {Case{"Enemy", 1, false}, Case{"HostageGod", 0, true}}) {
        SCOPED_TRACE(c.tmpl);
        Role* r = Spawn(c.tmpl, {});
        r->isGodLike = true;
        int deaths = 0;
        r->DelRoleDead = [&deaths] { deaths++; };
        r->WakeUp();
        r->Kicked(kicker);
        EXPECT_EQ(r->RoleHp, 0);
        EXPECT_FALSE(r->IsAvailable());
        EXPECT_EQ(deaths, c.deaths);
        EXPECT_EQ(r->StateMachine()->IsActive(), c.machineOn);
        EXPECT_TRUE(r->BodyTrans()->Find("BlooddeadEnemy")); // it still bleeds and turns grey
        Object::Destroy(r->gameObject());
        Engine::Get().Frame();
    }
}

// A rig with no pelvis and no hitting part: one warning, blood at the role itself, a death that
// neither crashes nor joins the drag handle to nothing.
TEST_F(RoleFaultTest, ARigWithoutPelvisOrHittingPartsStillDies) {
    GameObject* go = GameObject::Create("Odd");
    go->SetActive(false);
    go->AddComponent<Rigidbody>()->SetIsKinematic(true);
    go->AddComponent<CapsuleCollider>();
    GameObject* grab = GameObject::Create("Grab", go->transform());
    grab->SetActive(false);
    grab->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* handle = grab->AddComponent<FixedJoint>();
    GameObject* hip = GameObject::Create("hip", go->transform());
    hip->AddComponent<Rigidbody>();
    hip->AddComponent<BoxCollider>();
    hip->AddComponent<MeshFilter>();
    hip->AddComponent<MeshRenderer>(); // a carried prop, not a hitting part
    auto* role = go->AddComponent<Role>();
    go->SetActive(true);
    auto warnings = TakeWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no pelvis"), std::string::npos);
    EXPECT_FALSE(handle->enabled());
    EXPECT_TRUE(role->HAttrList()->empty());
    int deaths = 0;
    role->DelRoleDead = [&deaths] { deaths++; };
    role->WakeUp();
    role->Kicked(kicker);
    EXPECT_TRUE(go->transform()->Find("BlooddeadEnemy"));
    Seconds(1);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(Engine::Get().hasFatalError());
}

// Each flinch drops one piece of equipment backwards; it lands on the floor instead of falling
// through it with the collider the set-up switched off.
TEST_F(RoleFaultTest, DroppedEquipmentLandsOnTheFloor) {
    Role* r = Spawn("EnemyArmed", {});
    r->RoleHp = 3;
    r->WakeUp();
    ASSERT_EQ(r->EquipmentRigids().size(), 2u);
    Rigidbody* helmet = r->EquipmentRigids()[0].Get();
    r->Kicked(kicker);
    EXPECT_EQ(r->EquipmentRigids().size(), 1u);
    EXPECT_EQ(helmet->transform()->parent(), nullptr);
    EXPECT_FALSE(helmet->isKinematic());
    EXPECT_TRUE(helmet->GetComponent<Collider>()->enabled());
    Seconds(2.5f);
    float y = helmet->transform()->position().y;
    EXPECT_GT(y, -0.05f);
    EXPECT_LT(y, 0.5f);
    EXPECT_LT(helmet->transform()->position().z, 0); // pushed backwards
    r->Kicked(kicker);
    EXPECT_TRUE(r->EquipmentRigids().empty());
}

// A role in a room that was never switched on has not been set up: the room's and the player's
// calls on it do nothing rather than crash.
TEST_F(RoleFaultTest, ARoleNotYetSetUpIgnoresCalls) {
    GameObject* go = GameObject::Create("Sleeper");
    go->SetActive(false);
    auto* role = go->AddComponent<Role>();
    role->WakeUp();
    role->Freeze();
    role->Win();
    role->Attack();
    role->Kicked(kicker);
    EXPECT_FALSE(role->GrabTo({0, 1, 0}, 0.3f, nullptr));
    EXPECT_TRUE(role->ReachTarget(kicker, 1)); // both at the origin: reach needs no set-up
    EXPECT_FALSE(role->IsAvailable());
    EXPECT_EQ(role->CurrentStateName(), "");
}
