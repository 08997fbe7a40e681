#include <gtest/gtest.h>

#include "PropScene.h"
#include "flow/GameManager.h"
#include "objects/NormalKickable.h"
#include "objects/PointOut.h"
#include "player/PlayerController.h"
#include "support/TestEngine.h"

using namespace proptest;

class PointOutTest : public EngineTest {
protected:
    PlayerController* Player() {
        auto* p = GameObject::Create("Player")->AddComponent<PlayerController>();
        GameManager::Instance()->CurPlayer = p;
        return p;
    }
    PointOut* Pointer(KickableUnit* lock, std::vector<KickableUnit*> retireOn) {
        auto* p = GameObject::Create("Pointer")->AddComponent<PointOut>();
        p->LockPointOut = lock;
        for (KickableUnit* u : retireOn)
            p->PointOutArray.emplace_back(u);
        return p;
    }
};

// Shown exactly while the aim is on its unit; grabbing a listed unit retires it for good, and
// grabbing another does not.
TEST_F(PointOutTest, ShowsOnItsUnitAndRetiresOnAListedGrab) {
    PlayerController* player = Player();
    NormalKickable* crate = Prop<NormalKickable>("Crate", {0, 1, 0});
    NormalKickable* barrel = Prop<NormalKickable>("Barrel", {2, 1, 0});
    PointOut* pointer = Pointer(crate, {crate});
    Frames(1);
    EXPECT_FALSE(pointer->gameObject()->activeSelf());

    const struct {
        KickableUnit* aim;
        bool shown;
    } aims[] = {{crate, true}, {barrel, false}, {nullptr, false}, {crate, true}};
    for (const auto& a : aims) {
        player->DelLockOn.Invoke(a.aim);
        EXPECT_EQ(pointer->gameObject()->activeSelf(), a.shown);
    }
    player->DelGrabbed.Invoke(barrel);
    EXPECT_TRUE(pointer->gameObject()->activeSelf());
    player->DelGrabbed.Invoke(crate);
    EXPECT_FALSE(pointer->gameObject()->activeSelf());
    EXPECT_EQ(player->DelLockOn.Count(), 0u);
    player->DelLockOn.Invoke(crate);
    EXPECT_FALSE(pointer->gameObject()->activeSelf());
}

// The pointer's unit destroyed: an aim at nothing does not bring the pointer back.
TEST_F(PointOutTest, GoneUnitNeverShows) {
    PlayerController* player = Player();
    NormalKickable* crate = Prop<NormalKickable>("Crate", {0, 1, 0});
    PointOut* pointer = Pointer(crate, {});
    Frames(1);
    Object::Destroy(crate->gameObject());
    Frames(1);
    player->DelLockOn.Invoke(nullptr);
    EXPECT_FALSE(pointer->gameObject()->activeSelf());
}

// An unset unit matches an aim at nothing; a pointer that starts before the player exists
// listens once the player is published; a destroyed pointer stops listening.
TEST_F(PointOutTest, LatePlayerUnsetUnitAndDestroyedPointer) {
    PointOut* pointer = Pointer(nullptr, {});
    Frames(2);
    PlayerController* player = Player();
    Frames(1);
    EXPECT_FALSE(pointer->gameObject()->activeSelf());
    player->DelLockOn.Invoke(nullptr);
    EXPECT_TRUE(pointer->gameObject()->activeSelf());
    Object::Destroy(pointer->gameObject());
    Frames(1);
    EXPECT_EQ(player->DelLockOn.Count(), 0u);
    player->DelLockOn.Invoke(nullptr);
}
