#include <gtest/gtest.h>

#include <vector>

#include "enemies/Emoji.h"
#include "enemies/HitMapDetector.h"
#include "enemies/HittableAttr.h"
#include "enemies/Shield.h"
#include "flow/ConstInt.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

namespace {

GameObject* Thing(const char* name, int layer, bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->AddComponent<BoxCollider>()->SetIsTrigger(trigger);
    return go;
}

Collision Touch(GameObject* other) {
    Collision c;
    c.mCollider = other->GetComponent<Collider>();
    return c;
}

} // namespace

class HitPartsTest : public EngineTest {};

// The label shows a number only while two or more hits remain; the last hit breaks the shield
// off its role, switches its collider off and stops passing contacts on.
TEST_F(HitPartsTest, ShieldCountsDownAndBreaksAtItsLastPoint) {
    struct Case {
        int val;
        std::vector<std::string> labels; // after Init, then after each parry
    };
    for (const Case& c : {Case{3, {"3", "2", "", ""}}, Case{1, {"", ""}}}) {
        SCOPED_TRACE(c.val);
        GameObject* holder = GameObject::Create("Holder");
        GameObject* go = Thing("Shield", ConstInt::LAYER_ROLE);
        go->transform()->SetParent(holder->transform());
        auto* label = GameObject::Create("Label")->AddComponent<RichText>();
        auto* shield = go->AddComponent<Shield>();
        shield->Val = c.val;
        shield->mTxtVal = label;
        shield->Init();
        EXPECT_EQ(label->text, c.labels[0]);
        shield->Active();
        int passed = 0;
        shield->DelCollisionEnter = [&passed](const Collision&) { passed++; };
        for (size_t i = 1; i < c.labels.size(); ++i) {
            bool last = i + 1 == c.labels.size();
            EXPECT_EQ(shield->Parry(), last) << "parry " << i;
            EXPECT_EQ(label->text, c.labels[i]) << "parry " << i;
        }
        EXPECT_FALSE(shield->IsActive());
        EXPECT_EQ(go->transform()->parent(), nullptr);
        EXPECT_FALSE(go->GetComponent<Collider>()->enabled());
        EXPECT_FALSE(go->activeSelf()); // no breakable: nothing left to crumble
        shield->OnCollisionEnter(Touch(holder));
        EXPECT_EQ(passed, 0);
    }
}

// Reports of one group of map detectors: 1 for the group's first map contact, 0 for later ones,
// 2 for its first water entry; nothing while off, from other layers or for later water.
TEST_F(HitPartsTest, MapDetectorsReportTheGroupsFirstLandingAndWater) {
    GameObject* floor = Thing("Floor", ConstInt::LAYER_MAP);
    GameObject* wall = Thing("Wall", ConstInt::LAYER_MAP_UNWALKABLE);
    GameObject* crate = Thing("Crate", ConstInt::LAYER_KICKABLE);
    GameObject* water = Thing("Water", ConstInt::LAYER_WATER, true);
    std::vector<int> reports;
    auto group = std::make_shared<HitMapDetectorGroup>();
    std::vector<HitMapDetector*> parts;
    for (const char* n : {"PartA", "PartB"}) {
        auto* d = GameObject::Create(n)->AddComponent<HitMapDetector>();
        d->InitDetector(group);
        d->DelHit = [&reports](int t) { reports.push_back(t); };
        parts.push_back(d);
    }
    HitMapDetector* a = parts[0];
    HitMapDetector* b = parts[1];
    a->OnCollisionEnter(Touch(floor)); // still off
    a->OnTriggerEnter(water->GetComponent<Collider>());
    EXPECT_TRUE(reports.empty());
    a->Active();
    b->Active();
    a->OnCollisionEnter(Touch(crate));
    a->OnCollisionEnter(Touch(floor));
    a->OnCollisionEnter(Touch(wall));
    b->OnCollisionEnter(Touch(floor));
    b->OnTriggerEnter(floor->GetComponent<Collider>());
    b->OnTriggerEnter(water->GetComponent<Collider>());
    a->OnTriggerEnter(water->GetComponent<Collider>());
    EXPECT_EQ(reports, (std::vector<int>{1, 0, 0, 2}));
    EXPECT_TRUE(a->MapDone() && b->MapDone() && a->WaterDone());
}

// A group is switched on once in its life; before that it ignores being switched off or spent.
TEST_F(HitPartsTest, HittingGroupSwitchesOnOnceAndSpendsStrikesTogether) {
    auto group = std::make_shared<HittableAttrGroup>();
    std::vector<HittableAttr*> parts;
    for (int i = 0; i < 3; ++i) {
        auto* p = GameObject::Create("Part")->AddComponent<HittableAttr>();
        p->InitAttr(nullptr, group);
        p->SetActiveCount(2);
        parts.push_back(p);
    }
    parts[0]->InitAttr(nullptr, group); // joining twice keeps one entry
    EXPECT_EQ(group->size(), 3u);
    parts[1]->Deactive();
    parts[1]->ReduceActiveCount();
    EXPECT_EQ(parts[2]->ActiveCount(), 2);
    parts[2]->Active();
    for (auto* p : parts)
        EXPECT_TRUE(p->IsActive());
    parts[0]->ReduceActiveCount();
    EXPECT_TRUE(parts[1]->IsActive());
    parts[1]->ReduceActiveCount();
    for (auto* p : parts) {
        EXPECT_FALSE(p->IsActive());
        EXPECT_EQ(p->ActiveCount(), 0);
    }
    parts[0]->Active(); // never again
    EXPECT_FALSE(parts[0]->IsActive());
}

TEST_F(HitPartsTest, EmojiShowsOneIconOrNone) {
    auto* emoji = GameObject::Create("Emoji")->AddComponent<Emoji>();
    for (int i = 0; i < 3; ++i)
        emoji->mEmojis.push_back(GameObject::Create("Icon"));
    for (EmojiType t : {EmojiType::Kiss, EmojiType::Cry, EmojiType::None}) {
        emoji->ShowEmoji(t);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(emoji->mEmojis[i]->activeSelf(), i == static_cast<int>(t)) << EnumName(t) << " " << i;
    }
}
