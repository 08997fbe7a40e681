#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/demolition/MeshExploder.h"
#include "platform/physics/PhysicsTestScene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestEngine.h"

class MeshExploderTest : public EngineTest {
protected:
    // A 1 m crate on the floor, set to burst into pieces.
    MeshExploder* Crate() {
        MakeFloor();
        GameObject* crate = MakeBox("Crate", {0, 0.5f, 0}, {1, 1, 1});
        crate->AddComponent<MeshFilter>()->SetMeshName("Cube");
        mMaterial = std::make_shared<Material>();
        mMaterial->color = {1, 0.6f, 0.1f, 1};
        crate->AddComponent<MeshRenderer>()->SetSharedMaterial(mMaterial);
        return crate->AddComponent<MeshExploder>();
    }
    std::shared_ptr<Material> mMaterial;
};

// Pieces leave the object's box outwards and up in its colour, land on the ground below (not
// through it), fade over the end of their life and are gone with their root; once only.
TEST_F(MeshExploderTest, PiecesFlyLandFadeAndGo) {
    MeshExploder* exploder = Crate();
    GameObject* crate = exploder->gameObject();
    exploder->pieceCount = 12;
    exploder->lifetime = 1.5f;
    exploder->fadeTime = 0.5f;

    GameObject* burst = exploder->Explode();
    ASSERT_TRUE(burst);
    EXPECT_FALSE(exploder->Explode());
    crate->SetActive(false);
    auto* run = burst->GetComponent<MeshExplosion>();
    ASSERT_EQ(run->pieces.size(), 12u);
    EXPECT_NEAR(run->groundY, 0, 1e-3f);
    const Material* pieceMat = run->pieces[0].object->GetComponent<MeshRenderer>()->drawMaterial();
    EXPECT_FLOAT_EQ(pieceMat->color.g, 0.6f);

    Engine::Get().RunFrames(6);
    float meanHeight = 0;
    for (const auto& p : run->pieces) {
        Transform* t = p.object->transform();
        meanHeight += t->position().y / 12;
        EXPECT_GT(Vector3::Distance(t->position(), {0, 0.5f, 0}), 0.3f);
    }
    EXPECT_GT(meanHeight, 0.6f); // thrown up
    Engine::Get().RunFrames(20);
    for (const auto& p : run->pieces)
        EXPECT_GE(p.object->transform()->position().y, p.halfHeight - 1e-3f);
    EXPECT_FLOAT_EQ(pieceMat->GetFloat("_Alpha"), 1);
    Engine::Get().RunFrames(10); // into the fade
    EXPECT_LT(pieceMat->GetFloat("_Alpha"), 0.9f);
    Ref<GameObject> root(burst);
    Engine::Get().RunFrames(12);
    EXPECT_FALSE(root);
}

// Landed pieces slide and spin to a stop and then lie still on the ground, their transforms left
// alone, until they fade.
TEST_F(MeshExploderTest, LandedPiecesComeToRest) {
    MeshExploder* exploder = Crate();
    exploder->pieceCount = 12;
    exploder->lifetime = 4;
    exploder->fadeTime = 0.5f;
    auto* run = exploder->Explode()->GetComponent<MeshExplosion>();
    exploder->gameObject()->SetActive(false);
    Engine::Get().RunFrames(75);
    std::vector<uint32_t> changes;
    for (const auto& p : run->pieces)
        changes.push_back(p.object->transform()->changeCount());
    Engine::Get().RunFrames(10);
    for (size_t i = 0; i < run->pieces.size(); ++i) {
        const Transform* t = run->pieces[i].object->transform();
        EXPECT_EQ(t->changeCount(), changes[i]); // not even written again
        EXPECT_NEAR(t->position().y, run->pieces[i].halfHeight, 1e-3f);
    }
}
