/*
 * Builds props in code with the PropScene helpers, kicks, throws or dips them, steps the engine
 * frame by frame and checks what they became. Results are read from the prop itself, from small
 * counting components placed on walls and targets, and from objects or sounds left in the scene.
 * The order of steps matters throughout: fields and components are put in place before the kick or
 * dive that depends on them. Physics and fades advance only while frames run, so each check relies
 * on the exact number of frames before it, at 1/30 s a frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PropScene.h"
#include "objects/Bomb.h"
#include "objects/Door.h"
#include "objects/ItemHit.h"
#include "objects/NormalKickable.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/demolition/MeshExploder.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/render/Material.h"
#include "support/TestEngine.h"

using namespace proptest;

namespace {

// Counts the contacts a static object receives.
class ContactProbe : public MonoBehaviour {
public:
    void OnCollisionEnter(const Collision&) override { contacts++; }
    int contacts = 0;
};

// A role stand-in that takes one strike from any live hittable body that runs into it.
class Victim : public MonoBehaviour {
public:
    // The attribute is looked up on the other body's collider, and an inactive one returns before
    // anything is counted. So hits holds strikes actually dealt rather than contacts made, and
    // spending one here is what finally runs the item out of strikes.
    void OnCollisionEnter(const Collision& c) override {
        Collider* other = c.collider();
        HittableAttr* attr = other ? other->GetComponent<HittableAttr>() : nullptr;
        if (!attr || !attr->IsActive()) return;
        hits++;
        attr->ReduceActiveCount();
    }
    int hits = 0;
};

// The exploder goes on the prop's own object after the prop has already woken, so it has to be
// handed over through the reflected field. SetField's resolver ignores the text "." and returns
// the object passed as the last argument, which is the prop itself.
MeshExploder* AddExploder(NormalKickable* k) {
    auto* e = k->gameObject()->AddComponent<MeshExploder>();
    EXPECT_TRUE(SetField(*k, "NormalKickable", "mExploder", Json{{"ref", "."}}, k->gameObject()));
    return e;
}

} // namespace

class NormalKickableTest : public EngineTest {};

// Each kind's numbers, set when it wakes.
TEST_F(NormalKickableTest, KindsWakeWithTheirForceBodyAndStrikes) {
    struct Kind {
        const char* name;
        std::function<NormalKickable*()> make;
        float force;
        bool markedByKick;
        bool kinematic;
        int strikes;
    };
    // The three units share one scene, so they stand 2 apart along x. Their boxes are 0.6 wide,
    // which leaves a gap of 1.4 and keeps them from touching.
    const Kind kinds[] = {
        {"prop",
         [] {
             return Prop<NormalKickable>("Crate", {0, 1, 0});
         },
         30, false, false, 5},
        {"bomb",
         [] {
             return Prop<Bomb>("Bomb", {2, 1, 0});
         },
         30, true, false, 5},
        {"door",
         [] {
             return Prop<Door, NavMeshObstacle>("Door", {4, 1, 0});
         },
         80, true, true, 2},
    };
    auto mat = Resources::Load<PhysicMaterial>(NormalKickable::PHYSIC_MAT);
    ASSERT_TRUE(mat);
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        NormalKickable* unit = k.make();
        EXPECT_EQ(unit->gameObject()->tag, KickableUnit::KICKABLE_TAG);
        EXPECT_FLOAT_EQ(unit->KickForce(), k.force);
        EXPECT_EQ(unit->GrabableTrans(), unit->transform());
        Rigidbody* body = unit->Body();
        ASSERT_TRUE(body);
        EXPECT_FLOAT_EQ(body->mass(), 2);
        EXPECT_EQ(body->isKinematic(), k.kinematic);
        EXPECT_EQ(body->collisionDetectionMode(), CollisionDetectionMode::ContinuousSpeculative);
        EXPECT_EQ(unit->GetComponent<Collider>()->material(), mat);
        ASSERT_TRUE(unit->HAttr());
        EXPECT_TRUE(unit->HAttr()->IsActive());
        EXPECT_EQ(unit->HAttr()->ActiveCount(), k.strikes);
        EXPECT_EQ(unit->HAttr()->Master(), unit);
        // Two kicks without a kicker: a null transform and a repeated kick must both be accepted.
        // The plain prop stays unmarked even after both, while the bomb and the door report that
        // they were kicked.
        for (int i = 0; i < 2; ++i)
            unit->Kicked(nullptr);
        EXPECT_EQ(unit->HasBeenKicked(), k.markedByKick);
    }
}

// A kick makes a held (kinematic) prop dynamic and sends it along the kicker's view tilted up.
TEST_F(NormalKickableTest, KickFliesAlongTheKickersTiltedView) {
    NormalKickable* crate = Prop<NormalKickable>("Crate", {0, 5, 0});
    ASSERT_TRUE(crate->GrabTo({0, 5, 0}, 0.2f, nullptr));
    EXPECT_TRUE(crate->Body()->isKinematic());
    // The diagonal view gives x and z equal shares, so a kick that ignored the kicker's rotation
    // and flew along a world axis would fail.
    Transform* kicker = Kicker({0, 5, -2}, Vector3{1, 0, 1}.normalized());
    crate->Kicked(kicker);
    Frames(1);
    Vector3 v = crate->Body()->velocity();
    EXPECT_FALSE(crate->Body()->isKinematic());
    // The kick acts as an impulse, so speed is force over mass: 30 / 2 = 15 units a second along
    // the tilted direction. Changing either the default force or the mass of 2 changes this
    // number.
    Vector3 want = KickableUnit::KickDirection(kicker) * (30.0f / 2.0f);
    EXPECT_NEAR(v.x, want.x, 0.05f);
    EXPECT_NEAR(v.z, want.z, 0.05f);
    EXPECT_NEAR(v.y, want.y, 0.7f); // gravity acts during the frame
}

// Armed 0.05 s after the kick: a contact before that leaves the prop whole; the first contact
// after bursts it (when it has an exploder) and turns its collider off 0.5 s later.
TEST_F(NormalKickableTest, ArmedPropBurstsOnItsNextContactOnlyWithAnExploder) {
    struct Case {
        const char* name;
        float wallDistance;
        bool exploder;
        bool bursts;
    };
    const Case cases[] = {
        {"wall within the arming time", 0.4f, true, false},
        {"wall after arming", 3.0f, true, true},
        {"no exploder", 3.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        // Adding 0.3 for half the crate and 0.1 for half the wall makes wallDistance the free gap
        // between the two faces. For 0.4 the wall's centre is at z 0.8 and its near face at 0.7,
        // while the crate's front is at 0.3. At 15 units a second the 3.0 gap takes at least 0.2
        // s, well past the 0.05 s arming time.
        GameObject* wall = Solid("Wall", {0, 1, c.wallDistance + 0.3f + 0.1f}, {4, 2, 0.2f});
        auto* probe = wall->AddComponent<ContactProbe>();
        NormalKickable* crate = Prop<NormalKickable>("Crate", {0, 1, 0});
        // There is no floor in this scene, so gravity is switched off to keep the crate from
        // dropping on its way to the wall.
        crate->Body()->SetUseGravity(false);
        MeshExploder* exploder = c.exploder ? AddExploder(crate) : nullptr;
        crate->Kicked(Kicker({0, 1, -1}, {0, 0, 1}));
        // Stops at the frame of the first contact, because the checks below need the state right
        // then, before the collider's 0.5 s delay runs out. The limit of 30 frames ends the loop
        // if the crate misses, and the assertion after it reports that.
        for (int i = 0; i < 30 && probe->contacts == 0; ++i)
            Frames(1);
        ASSERT_GT(probe->contacts, 0);
        bool burst = exploder && exploder->hasExploded();
        EXPECT_EQ(burst, c.bursts);
        if (!c.bursts) {
            EXPECT_TRUE(crate->gameObject()->activeSelf());
            continue;
        }
        // The exploder sits on the crate's own object, so a burst hides the crate itself. The
        // collider's enabled flag is separate from that and is still on at this point.
        EXPECT_FALSE(exploder->gameObject()->activeSelf());
        EXPECT_TRUE(GameObject::Find("Crate_Burst"));
        EXPECT_TRUE(crate->GetComponent<Collider>()->enabled());
        // 16 frames are about 0.53 s, just over the 0.5 s delay.
        Frames(16);
        EXPECT_FALSE(crate->GetComponent<Collider>()->enabled());
    }
}

// A holdable prop hung on the hook fades to the given opacity on the see-through shader and
// comes back to full opacity when taken off, keeping that shader.
TEST_F(NormalKickableTest, HeldPropTurnsSeeThroughAndBack) {
    NormalKickable* item = Prop<NormalKickable>("Item", {0, 1, 0}, 0.3f);
    auto mat = item->GetComponent<MeshRenderer>()->material();
    ASSERT_EQ(mat->shaderName(), "Standard");
    item->TransMaterialAlphaSub(mat, Shader::Standard(), 0.3f);
    EXPECT_EQ(mat->shaderName(), NormalKickable::TRANS_SHADER);
    // 8 frames are about 0.27 s and must fall inside the fade; the 10 after them bring it to 0.6
    // s, by which time the fade must have ended. A longer fade needs more frames here and after
    // the way back.
    Frames(8);
    EXPECT_GT(mat->GetFloat("_Alpha"), 0.3f); // still fading
    Frames(10);
    EXPECT_FLOAT_EQ(mat->GetFloat("_Alpha"), 0.3f);
    item->TransMaterialAlphaAdd(mat, nullptr);
    Frames(18);
    EXPECT_FLOAT_EQ(mat->GetFloat("_Alpha"), 1.0f);
    EXPECT_EQ(mat->shaderName(), NormalKickable::TRANS_SHADER);
    item->TransMaterialAlphaSub(nullptr, nullptr, 0.3f); // a unit without a renderer
}

// A prop that keeps striking while it moves deals five strikes over its life, then none.
TEST_F(NormalKickableTest, HitItemDealsFiveStrikes) {
    struct Case {
        const char* name;
        bool kickable;
    };
    for (const Case& c : {Case{"kickable prop", true}, Case{"plain moving item", false}}) {
        SCOPED_TRACE(c.name);
        Relaunch();
        // The target's near face is at z 2.8 and the item's front starts at 0.3, leaving 2.5 to
        // cross. At 8 units a second that takes about 0.31 s, so the 12 frames (0.4 s) of each
        // throw are enough to reach it.
        GameObject* target = Solid("Target", {0, 1, 3}, {1, 2, 0.4f}, ConstInt::LAYER_ROLE);
        auto* victim = target->AddComponent<Victim>();
        GameObject* item;
        if (c.kickable) {
            item = Prop<NormalKickable>("Item", {0, 1, 0})->gameObject();
        } else {
            item = Solid("Item", {0, 1, 0}, {0.6f, 0.6f, 0.6f}, ConstInt::LAYER_DEFAULT);
            item->AddComponent<Rigidbody>();
        }
        item->AddComponent<ItemHit>();
        Rigidbody* body = item->GetComponent<Rigidbody>();
        body->SetUseGravity(false);
        // Seven throws are two more than the five strikes, so the last two must land without
        // counting. A collision changes the item's pose, speed and spin, so all three are set
        // again before each throw.
        for (int throwNo = 0; throwNo < 7; ++throwNo) {
            body->transform()->SetPositionAndRotation({0, 1, 0}, Quaternion::identity());
            body->SetVelocity({0, 0, 8});
            body->SetAngularVelocity({0, 0, 0});
            Frames(12);
        }
        EXPECT_EQ(victim->hits, ItemHit::DEFAULT_STRIKES);
        // The plain item was given only a box, a body and ItemHit, so in that case the attribute
        // read here comes from ItemHit.
        EXPECT_FALSE(item->GetComponent<HittableAttr>()->IsActive());
    }
}

// Entering water splashes every time; a prop placed as a trigger turns solid once clear.
TEST_F(NormalKickableTest, WaterSplashesEachEntryAndTriggersTurnSolidWhenClear) {
    Audio();
    GameObject* water = Solid("Water", {0, -1, 0}, {4, 1, 4}, ConstInt::LAYER_WATER);
    water->GetComponent<BoxCollider>()->SetIsTrigger(true);
    NormalKickable* crate = Prop<NormalKickable>("Crate", {0, 1, 0});
    ASSERT_TRUE(SetField(*crate, "NormalKickable", "mWaterFX", Json{{"asset", "Prefabs/FX/WaterSplash"}}));
    crate->GetComponent<BoxCollider>()->SetIsTrigger(true);
    // The water's surface is at y -0.5 and the crate's underside starts at 0.7, so at 6 units a
    // second it gets there in 0.2 s, within the 10 frames. Lifting it to y 4 and running 2 frames
    // lets the physics see it leave, which makes the next dive a new entry.
    for (int dive = 0; dive < 2; ++dive) {
        crate->transform()->SetPosition({0, 1, 0});
        crate->Body()->SetVelocity({0, -6, 0});
        Frames(10);
        crate->transform()->SetPosition({0, 4, 0});
        crate->Body()->SetVelocity({0, 0, 0});
        Frames(2);
    }
    EXPECT_EQ(TimesPlayed(SoundType::Fall_Water), 2);
    EXPECT_TRUE(GameObject::Find("WaterSplash"));
    EXPECT_FALSE(crate->GetComponent<BoxCollider>()->isTrigger());
}
