/*
 * Instantiates each shipped role template from a table and compares its rig with the expected
 * counts of the row. The roles are never woken, so the checks see them as they leave
 * instantiation: no state, not available, all rag-doll bodies kinematic. The instances stay in the
 * scene together while a few frames run, and the whole set must then have raised no fatal error
 * and no warning.
 */
#include <gtest/gtest.h>

#include "enemies/Emoji.h"
#include "enemies/Role.h"
#include "enemies/Shield.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestEngine.h"

namespace {

struct TemplateCase {
    const char* path;
    bool hostage;
    int bodies; // rag-doll bodies, equipment included
    size_t shields;
    size_t equipment;
};

// Equipment counts as bodies, so EnemyArmed has 11 + 2 = 13, while the shield of EnemyShield is
// listed apart and leaves its body count at 11.
const TemplateCase kTemplates[] = {
    {"Prefabs/Roles/Enemy", false, 11, 0, 0},        {"Prefabs/Roles/EnemyBoss", false, 11, 0, 0},
    {"Prefabs/Roles/EnemyShield", false, 11, 1, 0},  {"Prefabs/Roles/EnemyArmed", false, 13, 0, 2},
    {"Prefabs/Roles/EnemyFemale", false, 11, 0, 0},  {"Prefabs/Roles/Hostage", true, 11, 0, 0},
    {"Prefabs/Roles/HostageFemale", true, 11, 0, 0}, {"Prefabs/Roles/HostageGod", true, 11, 0, 0},
};

} // namespace

class RoleTemplateTest : public EngineTest {};

// Every shipped role follows the rig the set-up relies on: pelvis, head with five faces, the
// drag handle, eleven limbs, and a machine that starts with no state.
TEST_F(RoleTemplateTest, EveryTemplateLoadsWithItsRig) {
    for (const TemplateCase& c : kTemplates) {
        SCOPED_TRACE(c.path);
        auto prefab = Resources::Load<Prefab>(c.path);
        ASSERT_TRUE(prefab);
        GameObject* go = Object::Instantiate(prefab);
        ASSERT_TRUE(go);
        Role* role = go->GetComponent<Role>();
        ASSERT_TRUE(role);
        EXPECT_EQ(role->IsHostage, c.hostage);
        EXPECT_EQ(static_cast<int>(role->DollBodies().size()), c.bodies);
        EXPECT_EQ(role->Shields().size(), c.shields);
        EXPECT_EQ(role->EquipmentRigids().size(), c.equipment);
        // Stays eleven even for EnemyArmed with its 13 bodies: equipment adds bodies but no entry
        // here.
        EXPECT_EQ(role->HAttrList()->size(), 11u);
        ASSERT_TRUE(role->BodyTrans());
        EXPECT_EQ(role->BodyTrans()->gameObject()->name, "pelvis");
        ASSERT_TRUE(role->FaceTrans());
        EXPECT_EQ(role->FaceTrans()->childCount(), kEnemyEmojiCount);
        EXPECT_TRUE(role->RoleEmoji());
        EXPECT_EQ(role->MainDragTrans()->gameObject()->name, "Grab");
        EXPECT_EQ(role->CurrentStateName(), "");
        EXPECT_FALSE(role->IsAvailable());
        for (const auto& rb : role->DollBodies())
            EXPECT_TRUE(rb->isKinematic());
    }
    // Run after the loop, so the roles update side by side.
    Engine::Get().RunFrames(5);
    EXPECT_FALSE(Engine::Get().hasFatalError());
    EXPECT_TRUE(TakeWarnings().empty());
}
