/*
 * Tests how a breakable prop falls apart: what sets it off, what it switches off in the scene, and
 * what its pieces do then. Pieces are either children cut beforehand or made by Fragment;
 * AttachRigid readies them, and Crumble brings them to life, finding them itself if nothing was
 * readied. For a shattered unit Fragment must come before AttachRigid, so that the cut pieces
 * exist to be found.
 */
#include <gtest/gtest.h>

#include "PropScene.h"
#include "objects/BreakableUnit.h"
#include "objects/NormalKickable.h"
#include "platform/demolition/DemolitionRigid.h"
#include "platform/demolition/ShatterTool.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "support/TestEngine.h"

using namespace proptest;

namespace {

// A pot of four pre-cut pieces with a trigger volume around it, readied as the map does.
BreakableUnit* Pot(const Vector3& pos, bool needDeadEnemy = false) {
    GameObject* go = GameObject::Create("Pot");
    go->layer = ConstInt::LAYER_MAP_UNWALKABLE;
    go->transform()->SetPosition(pos);
    auto* volume = go->AddComponent<BoxCollider>();
    volume->SetSize({1, 1, 1});
    volume->SetIsTrigger(true);
    go->AddComponent<NavMeshObstacle>();
    for (int i = 0; i < 4; ++i) {
        GameObject* piece = GameObject::Create("Piece", go->transform());
        // The remainder and the integer division lay the pieces on a two by two grid: i = 3 gives
        // (0.2, 0, 0.2). At 0.35 wide and 0.4 apart they leave gaps of 0.05 and stay inside the
        // volume.
        piece->transform()->SetLocalPosition({(i % 2) * 0.4f - 0.2f, 0, (i / 2) * 0.4f - 0.2f});
        piece->transform()->SetLocalScale({0.35f, 0.8f, 0.35f});
        piece->AddComponent<MeshFilter>()->SetMeshName("Cube");
        piece->AddComponent<MeshRenderer>();
    }
    auto* unit = go->AddComponent<BreakableUnit>();
    unit->CrumbleSound = SoundType::Crumble_Pot;
    unit->NeedDeadEnemy = needDeadEnemy;
    // This gives the pieces, which have only a mesh so far, their demolition bodies; these stay
    // uninitialised until the crumble, which is what PiecesLive tells apart.
    unit->AttachRigid();
    return unit;
}

bool PiecesLive(const BreakableUnit* unit) {
    // Having no pieces counts as not live, since the loop alone would let an empty list through as
    // true.
    if (unit->Pieces().empty()) return false;
    for (const auto& p : unit->Pieces()) {
        if (!p || !p->initialized()) return false;
    }
    return true;
}

} // namespace

class BreakableUnitTest : public EngineTest {};

// Who breaks the pot when entering its volume.
TEST_F(BreakableUnitTest, CrumblesForThePlayerKickablesAndFastBodiesOnly) {
    struct Case {
        const char* name;
        const char* tag;
        int layer;
        bool kinematic;
        float speed;
        bool needDeadEnemy;
        bool crumbles;
    };
    // Untagged bodies need speed: 5 is enough, 2 is not. The map body is refused in spite of its
    // kickable tag and its speed. With needDeadEnemy set, a kinematic role tagged Player is
    // refused too, while an untagged role driven by physics breaks the pot.
    const Case cases[] = {
        {"the player walking in", "Player", ConstInt::LAYER_DEFAULT, true, 1, false, true},
        {"a kickable prop drifting in", KickableUnit::KICKABLE_TAG, ConstInt::LAYER_KICKABLE, false, 1, false,
         true},
        {"a fast untagged body", "Untagged", ConstInt::LAYER_DEFAULT, false, 5, false, true},
        {"a slow untagged body", "Untagged", ConstInt::LAYER_DEFAULT, false, 2, false, false},
        {"fast map geometry", KickableUnit::KICKABLE_TAG, ConstInt::LAYER_MAP, false, 5, false, false},
        {"a living enemy, dead ones only", "Player", ConstInt::LAYER_ROLE, true, 5, true, false},
        {"a flying corpse, dead ones only", "Untagged", ConstInt::LAYER_ROLE, false, 5, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        Audio();
        BreakableUnit* pot = Pot({0, 1, 0}, c.needDeadEnemy);
        GameObject* intruder = Solid("Intruder", {0, 1, -1.2f}, {0.3f, 0.3f, 0.3f}, c.layer);
        intruder->tag = c.tag;
        auto* body = intruder->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetIsKinematic(c.kinematic);
        if (c.kinematic) {
            // A kinematic body is put straight into the volume, so the case's speed plays no part
            // here.
            intruder->transform()->SetPosition({0, 1, 0});
        } else {
            body->SetVelocity({0, 0, c.speed});
        }
        // The slowest mover has to get its front face from -1.05 to the volume's edge at -0.5. At
        // speed 1, twenty frames of 1/30 s give 0.67 m, enough for the 0.55 m.
        Frames(20);
        EXPECT_EQ(pot->HasCrumbled(), c.crumbles);
        EXPECT_EQ(PiecesLive(pot), c.crumbles);
        EXPECT_EQ(pot->GetComponent<BoxCollider>()->enabled(), !c.crumbles);
        EXPECT_EQ(pot->GetComponent<NavMeshObstacle>()->enabled(), !c.crumbles);
        EXPECT_EQ(TimesPlayed(SoundType::Crumble_Pot), c.crumbles ? 1 : 0);
    }
}

// A shield's break: pieces cut at start, then blown outwards from above the centre.
TEST_F(BreakableUnitTest, ShatteredUnitExplodesItsPiecesOutwards) {
    Floor();
    GameObject* go = GameObject::Create("Board");
    go->transform()->SetPosition({0, 1, 0});
    GameObject* mesh = GameObject::Create("Mesh", go->transform());
    mesh->transform()->SetLocalScale({1, 1, 0.1f});
    mesh->AddComponent<MeshFilter>()->SetMeshName("Cube");
    mesh->AddComponent<MeshRenderer>();
    mesh->AddComponent<BoxCollider>();
    mesh->AddComponent<ShatterTool>()->pieceCount = 6;
    auto* unit = go->AddComponent<BreakableUnit>();
    unit->NeedShatter = true;
    unit->BreakUnitMat = std::make_shared<Material>();

    unit->Fragment();
    EXPECT_FALSE(mesh->activeSelf());
    unit->AttachRigid();
    ASSERT_EQ(unit->Pieces().size(), 1u); // the cut's root; the hidden tool is skipped
    DemolitionRigid* root = unit->Pieces()[0].Get();
    EXPECT_EQ(root->objectType, DemolitionObjectType::MeshRoot);
    EXPECT_EQ(root->simulation, DemolitionSimulation::Sleeping);

    unit->Crumble(true, 15);
    Frames(2);
    std::vector<Rigidbody*> bodies = root->rigidBodies();
    ASSERT_EQ(bodies.size(), 6u);
    for (Rigidbody* b : bodies) {
        Vector3 away = b->position() - go->transform()->position();
        Vector3 v = b->velocity();
        EXPECT_GT(v.magnitude(), 0.5f);
        // The dot product of offset and velocity on the ground plane is positive when a piece
        // moves away from the centre. Height is left out, because a blast from above can also push
        // pieces down.
        EXPECT_GT(v.x * away.x + v.z * away.z, 0); // outwards
    }
}

// Without pieces readied, a crumble finds them in the children; a unit without pieces or an
// obstacle still crumbles quietly.
TEST_F(BreakableUnitTest, CrumbleWithoutReadiedPiecesOrObstacle) {
    GameObject* go = GameObject::Create("Wall");
    go->AddComponent<BoxCollider>();
    GameObject* piece = GameObject::Create("Piece", go->transform());
    piece->AddComponent<DemolitionRigid>();
    auto* unit = go->AddComponent<BreakableUnit>();
    // AttachRigid was not called, so Crumble has to search the children and initialise the piece
    // itself.
    unit->Crumble(false, 10);
    ASSERT_EQ(unit->Pieces().size(), 1u);
    EXPECT_TRUE(unit->Pieces()[0]->initialized());

    auto* bare = GameObject::Create("Bare")->AddComponent<BreakableUnit>();
    bare->Crumble(true, 15);
    EXPECT_TRUE(bare->HasCrumbled());
}
