/*
 * Checks the shipped prop prefabs as data: each test loads them by name from Prefabs/Props,
 * instantiates them in a live engine and looks at the components, sizes or motion that result. A
 * table of predicates tells what each template must be, and a second table pairs broken fixture
 * files with the text their load error must hold. Two further tests kick instances through Kicked
 * and step frames, because the effects show only after physics has run. Engine state is shared
 * within a test, so loops either destroy their instance and step a frame or relaunch the engine
 * before the next one.
 */
#include <gtest/gtest.h>

#include "PropScene.h"
#include "objects/Bomb.h"
#include "objects/BreakableUnit.h"
#include "objects/Door.h"
#include "objects/ItemHit.h"
#include "objects/NormalKickable.h"
#include "objects/PointOut.h"
#include "objects/SwingHint.h"
#include "objects/Transbeam.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/demolition/DemolitionRigid.h"
#include "platform/demolition/MeshExploder.h"
#include "platform/demolition/ShatterTool.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "support/TestEngine.h"

using namespace proptest;

namespace {

// One row of the template table. The name serves as both the prefab's file name and the trace
// label, and the check runs on an instance that is already awake.
struct Kind {
    const char* name;
    std::function<bool(GameObject*)> check;
};

template <class T> bool Has(GameObject* go) {
    return go->GetComponent<T>() != nullptr;
}

// Holdable is compared for equality, so a row with false also fails a prop that can be held. The
// null test comes first because the other two conditions rely on the component being there.
bool Kickable(GameObject* go, bool holdable) {
    auto* k = go->GetComponent<NormalKickable>();
    return k && k->IsHoldable == holdable && go->layer == ConstInt::LAYER_KICKABLE;
}

} // namespace

class PropTemplateTest : public EngineTest {};

// Every shipped prop loads, wakes as its kind, and reads as what it is.
TEST_F(PropTemplateTest, EveryPropTemplateLoadsAsItsKind) {
    const Kind kinds[] = {
        {"Crate", [](GameObject* g) { return Kickable(g, false) && Has<MeshExploder>(g); }},
        {"CrateSmall", [](GameObject* g) { return Kickable(g, false); }},
        {"Barrel", [](GameObject* g) { return Kickable(g, false); }},
        {"Chair", [](GameObject* g) { return Kickable(g, false); }},
        {"FireExtinguisher", [](GameObject* g) { return Kickable(g, true); }},
        {"HoldBox", [](GameObject* g) { return Kickable(g, true); }},
        {"HoldBall", [](GameObject* g) { return Kickable(g, true); }},
        {"HoldBrick", [](GameObject* g) { return Kickable(g, true); }},
        {"ItemHitCrate", [](GameObject* g) { return Kickable(g, false) && Has<ItemHit>(g); }},
        {"ItemHitBarrel", [](GameObject* g) { return Kickable(g, false) && Has<ItemHit>(g); }},
        {"ItemHitBall", [](GameObject* g) { return Kickable(g, false) && Has<ItemHit>(g); }},
        {"Bomb", [](GameObject* g) { return Has<Bomb>(g) && g->GetComponent<Bomb>()->AffectRadius > 1; }},
        {"Door",
         [](GameObject* g) { return Has<Door>(g) && g->GetComponent<Door>()->Body()->isKinematic(); }},
        {"SwingAnchor",
         [](GameObject* g) {
             // The anchor must start inactive, and its layer and collider sit on the child named
             // Ring, not on the root. The ring is tested for null before it is used, so a renamed
             // child fails the check instead of crashing.
             auto* t = g->GetComponent<Transbeam>();
             Transform* ring = g->transform()->Find("Ring");
             return t && !t->IsActive() && ring && ring->gameObject()->layer == ConstInt::LAYER_TRANSBEAM &&
                    ring->GetComponent<Collider>() && Has<SwingHint>(g);
         }},
        {"TutorialPointer", [](GameObject* g) { return Has<PointOut>(g); }},
        {"BreakPot",
         [](GameObject* g) {
             return Has<BreakableUnit>(g) && g->GetComponentsInChildren<DemolitionRigid>().size() >= 6;
         }},
        {"BreakBoards", [](GameObject* g) { return Has<BreakableUnit>(g) && Has<NavMeshObstacle>(g); }},
        {"BreakScreen",
         [](GameObject* g) {
             // A null shatter tool converts to false, so the tool must exist somewhere in the
             // hierarchy as well as both flags being set.
             auto* u = g->GetComponent<BreakableUnit>();
             return u && u->NeedShatter && u->NeedDeadEnemy && g->GetComponentInChildren<ShatterTool>();
         }},
        {"BreakWall",
         [](GameObject* g) {
             return Has<BreakableUnit>(g) && g->GetComponentsInChildren<DemolitionRigid>().size() >= 16;
         }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        auto prefab = Resources::Load<Prefab>(std::string("Prefabs/Props/") + k.name);
        // A missing prefab stops the test here, since the next line needs it. A failed check
        // further down only records the failure and lets the remaining kinds run.
        ASSERT_TRUE(prefab);
        GameObject* go = Object::Instantiate(prefab, Vector3{0, 1, 0}, Quaternion::identity());
        ASSERT_TRUE(go);
        EXPECT_TRUE(k.check(go));
        // Destruction takes effect at the end of a frame, so one frame is stepped to clear the
        // spot before the next kind is placed there.
        Object::Destroy(go);
        Frames(1);
    }
    EXPECT_TRUE(TakeWarnings().empty());
}

// Holdable items are visibly smaller than the props that are kicked straight away.
TEST_F(PropTemplateTest, HoldablesAreSmallerThanProps) {
    // Measures the longest world-space side: the scale times the box size, or times the sphere's
    // diameter. A ball of scale 0.5 and radius 0.5 gives 0.5 * (2 * 0.5) = 0.5. With neither
    // collider the scale alone counts.
    auto sizeOf = [](const char* name) {
        GameObject* go = Object::Instantiate(Resources::Load<Prefab>(std::string("Prefabs/Props/") + name));
        Vector3 s = go->transform()->lossyScale();
        if (auto* box = go->GetComponent<BoxCollider>()) s = Vector3::Scale(s, box->size());
        if (auto* ball = go->GetComponent<SphereCollider>()) s = s * (2 * ball->radius());
        return std::max({s.x, s.y, s.z});
    };
    // Each item must stay under three quarters of the smallest of these props; if that were 1.0,
    // an item of 0.75 would already fail.
    float smallestProp = std::min({sizeOf("Crate"), sizeOf("Barrel"), sizeOf("Chair")});
    for (const char* item : {"HoldBox", "HoldBall", "HoldBrick"})
        EXPECT_LT(sizeOf(item), smallestProp * 0.75f) << item;
}

// Content mistakes fail the load with the file, the object and the field.
TEST_F(PropTemplateTest, BadPropDataIsALoadErrorNamingFileObjectAndField) {
    struct Case {
        const char* file;
        // Each fragment is searched for on its own, so the order of the words in the message does
        // not matter.
        std::vector<std::string> fragments;
    };
    const Case cases[] = {
        {"BadMass", {"BadMass.json", "object 'Crate'", "field 'Mass'", "above 0"}},
        {"BadKickForce",
         {"BadKickForce.json", "object 'Level/Barrel'", "field 'mKickForce'", "out of range"}},
        {"DoorNoObstacle", {"DoorNoObstacle.json", "object 'Room/Door'", "NavMeshObstacle"}},
        {"AnchorNoEnd", {"AnchorNoEnd.json", "object 'Room/Anchor'", "field 'EndPos'"}},
        {"PropNoCollider", {"PropNoCollider.json", "object 'Chair'", "collider"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        EXPECT_FALSE(Prefab::FromFile(FixtureDir() + "/objects/" + c.file + ".json", error));
        for (const std::string& f : c.fragments)
            EXPECT_NE(error.find(f), std::string::npos) << error;
    }
}

// The shipped breakables come apart when a kicked prop flies into them.
TEST_F(PropTemplateTest, BreakableTemplatesCrumbleWhenAPropFliesIn) {
    for (const char* name : {"BreakPot", "BreakBoards", "BreakWall"}) {
        SCOPED_TRACE(name);
        // A fresh engine for each breakable keeps the debris and sound plays of the previous one
        // out of the counts below. It also drops the audio manager and floor, which is why they
        // are built again.
        Relaunch();
        Audio();
        Floor();
        GameObject* go = Object::Instantiate(Resources::Load<Prefab>(std::string("Prefabs/Props/") + name));
        auto* unit = go->GetComponent<BreakableUnit>();
        // Positions are taken before the kick for comparison afterwards. The transforms are plain
        // pointers, so these objects must still exist once the frames have run.
        std::vector<std::pair<Transform*, Vector3>> start;
        for (MeshRenderer* r : go->GetComponentsInChildren<MeshRenderer>())
            start.emplace_back(r->transform(), r->transform()->position());
        auto crate = Resources::Load<Prefab>("Prefabs/Props/CrateSmall");
        auto* prop = Object::Instantiate(crate, Vector3{0, 0.3f, -1.2f}, Quaternion::identity())
                         ->GetComponent<NormalKickable>();
        // The crate starts 1.2 short of the origin and is kicked along +z. At about 15 units a
        // second it gets there in under 3 of the 15 frames, which leaves the rest for the pieces
        // to move.
        prop->Kicked(Kicker({0, 0.3f, -2}, {0, 0, 1}));
        Frames(15);
        EXPECT_TRUE(unit->HasCrumbled());
        EXPECT_EQ(TimesPlayed(unit->CrumbleSound), 1);
        int pieces = 0, moved = 0;
        for (DemolitionRigid* piece : go->GetComponentsInChildren<DemolitionRigid>()) {
            EXPECT_TRUE(piece->initialized());
            pieces += static_cast<int>(piece->rigidBodies().size());
        }
        // A shift of 0.05 or less does not count as movement, so slight settling is ignored.
        for (const auto& [t, at] : start)
            moved += Vector3::Distance(t->position(), at) > 0.05f ? 1 : 0;
        EXPECT_GE(pieces, 3);
        EXPECT_GE(moved, 1);
    }
}

// The showcase scene of every prop loads as it ships.
TEST_F(PropTemplateTest, ShowcaseSceneLoads) {
    // The load must succeed before the scene's Props object can be looked up. The child count is a
    // lower bound, so props can be added to the scene without touching this test.
    ASSERT_TRUE(Engine::Get().LoadSceneNow("PropShowcase"));
    Frames(2);
    EXPECT_GE(GameObject::Find("Props")->transform()->childCount(), 18);
    EXPECT_TRUE(TakeWarnings().empty());
}

// A kick sends every shipped prop off at the same speed, that of a 2 kg body under impulse 30:
// a light template would fly more than twice as fast as the rest.
TEST_F(PropTemplateTest, EveryKickedPropLeavesAtTheSpeedOfATwoKilogramBody) {
    GameObject* kicker = GameObject::Create("Kicker");
    for (const char* name :
         {"Crate", "CrateSmall", "Barrel", "Chair", "FireExtinguisher", "HoldBox", "HoldBall", "HoldBrick",
          "ItemHitCrate", "ItemHitBarrel", "ItemHitBall", "Bomb"}) {
        SCOPED_TRACE(name);
        GameObject* go = Object::Instantiate(Resources::Load<Prefab>(std::string("Prefabs/Props/") + name),
                                             Vector3{0, 5, 0}, Quaternion::identity());
        auto* prop = go->GetComponent<NormalKickable>();
        ASSERT_TRUE(prop);
        prop->Kicked(kicker->transform());
        // The speed is read after a single frame, once the impulse has acted and before falling
        // adds much. The tolerance accepts 14 to 16; a 1.5 kg body would leave at 20 and fail.
        Frames(1);
        EXPECT_NEAR(prop->Body()->velocity().magnitude(), 30.0f / 2, 1.0f);
        Object::Destroy(go);
        Frames(1);
    }
}
