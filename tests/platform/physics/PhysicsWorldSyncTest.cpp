#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsTestScene.h"
#include "support/TestEngine.h"

// The world brought up to date change by change must be the world a rebuild of everything
// makes: same objects, shapes, poses, settings, rigs, parent links and joints, held by the
// simulation in the same order (it meets its objects in that order, so this is determinism).
class PhysicsWorldSyncTest : public EngineTest {
protected:
    void SetUp() override {
        mResourceDir = FixtureDir() + "/physics";
        EngineTest::SetUp();
    }

    struct Stage {
        const char* name;
        std::function<void()> change;
    };

    // Runs the stages on a fresh scene and returns the world's digest after each change and
    // again after a few steps. With `rebuild`, every change is followed by a rebuild of all.
    std::vector<std::string> Run(bool rebuild) {
        Relaunch();
        MakeFloor();
        mDollA = Spawn({0, 1, 0});
        mDollB = Spawn({2, 1, 0});
        mCrate = MakeBox("Crate", {-2, 0.5f, 0}, {0.6f, 0.6f, 0.6f});
        MakeBody(mCrate, 2);
        mWall = MakeBox("Wall", {0, 1, 3}, {4, 2, 0.2f});
        std::vector<Stage> stages = Stages();
        std::vector<std::string> digests;
        for (const Stage& stage : stages) {
            stage.change();
            if (rebuild) Physics::RebuildWorld();
            digests.push_back(std::string(stage.name) + "\n" + Physics::WorldDigest());
            Steps(4);
            digests.push_back(std::string(stage.name) + " stepped\n" + Physics::WorldDigest());
        }
        return digests;
    }

    GameObject* Spawn(const Vector3& at) {
        return Object::Instantiate(Resources::Load<Prefab>("Prefabs/Ragdoll"), at, Quaternion::identity());
    }
    Transform* Bone(GameObject* doll, const std::string& path) { return doll->transform()->Find(path); }

    std::vector<Stage> Stages() {
        return {
            {"built", [] {}},
            {"limp",
             [this] {
                 for (Rigidbody* rb : mDollA->GetComponentsInChildren<Rigidbody>())
                     rb->SetIsKinematic(false);
             }},
            {"arm body disabled",
             [this] {
                 Bone(mDollA, "Pelvis/Spine/LeftUpperArm")->GetComponent<Rigidbody>()->SetEnabled(false);
             }},
            {"limb dropped to the root",
             [this] {
                 Transform* leg = Bone(mDollB, "Pelvis/RightUpperLeg");
                 leg->SetParent(nullptr);
                 leg->GetComponent<Rigidbody>()->SetIsKinematic(false);
             }},
            {"collider added under a body",
             [this] {
                 GameObject* lid = MakeBox("Lid", {-2, 0.9f, 0}, {0.6f, 0.1f, 0.6f});
                 lid->transform()->SetParent(mCrate->transform());
             }},
            {"static wall gets a body", [this] { MakeBody(mWall, 5); }},
            {"collider turns trigger", [this] { mCrate->GetComponent<BoxCollider>()->SetIsTrigger(true); }},
            {"collider disabled",
             [this] { Bone(mDollB, "Pelvis/Spine")->GetComponent<Collider>()->SetEnabled(false); }},
            {"arm body back",
             [this] {
                 Bone(mDollA, "Pelvis/Spine/LeftUpperArm")->GetComponent<Rigidbody>()->SetEnabled(true);
             }},
            {"static box hung under a body",
             [this] {
                 GameObject* tag = MakeBox("Tag", {0, 1.5f, 0}, {0.1f, 0.1f, 0.1f});
                 tag->transform()->SetParent(Bone(mDollA, "Pelvis/Spine"));
             }},
            {"doll switched off", [this] { mDollB->SetActive(false); }},
            {"doll switched on", [this] { mDollB->SetActive(true); }},
            {"wall body removed", [this] { mWall->GetComponent<Rigidbody>()->SetEnabled(false); }},
        };
    }

    GameObject* mDollA = nullptr;
    GameObject* mDollB = nullptr;
    GameObject* mCrate = nullptr;
    GameObject* mWall = nullptr;
};

TEST_F(PhysicsWorldSyncTest, ChangeByChangeEndsInTheWorldARebuildOfEverythingMakes) {
    std::vector<std::string> rebuilt = Run(true);
    std::vector<std::string> incremental = Run(false);
    ASSERT_EQ(incremental.size(), rebuilt.size());
    for (size_t i = 0; i < rebuilt.size(); ++i)
        ASSERT_EQ(incremental[i], rebuilt[i]);
    // Nothing left for a rebuild to mend.
    std::string before = Physics::WorldDigest();
    Physics::RebuildWorld();
    EXPECT_EQ(Physics::WorldDigest(), before);
}
