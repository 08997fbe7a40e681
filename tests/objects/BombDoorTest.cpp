#include <gtest/gtest.h>

#include "PropScene.h"
#include "flow/GameManager.h"
#include "map/MapManager.h"
#include "map/Room.h"
#include "objects/Bomb.h"
#include "objects/Door.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSourceBox.h"
#include "support/TestEngine.h"

using namespace proptest;

namespace {

// A prop that is marked by its kick (as bombs and doors are) and counts the kicks it takes.
class CountingProp : public NormalKickable {
public:
    CountingProp() { mAlwaysKickable = false; }
    void Kicked(Transform* pKickerTrans) override {
        kicks++;
        NormalKickable::Kicked(pKickerTrans);
    }
    int kicks = 0;
};

// The level map with one room in play, published as the current map.
Room* RoomInPlay(const char* name = "Room1") {
    GameObject* mapGo = GameObject::Find("Map");
    if (!mapGo) mapGo = GameObject::Create("Map");
    auto* map = mapGo->GetComponent<MapManager>();
    if (!map) map = mapGo->AddComponent<MapManager>();
    GameObject* roomGo = GameObject::Create(name, mapGo->transform());
    auto* room = roomGo->AddComponent<Room>();
    if (!map->mCurrentRoom) map->mCurrentRoom = room;
    GameManager::Instance()->CurMap = map;
    return room;
}

template <class T> T* PropIn(Room* room, const char* name, const Vector3& pos) {
    T* p = Prop<T>(name, pos);
    p->transform()->SetParent(room->transform());
    return p;
}

} // namespace

class BombDoorTest : public EngineTest {};

// The blast kicks every unkicked prop of the room in play strictly within the radius, all along
// the bomb's tilted forward view; the bomb itself, props further out, props already kicked and
// props of other rooms are left alone.
TEST_F(BombDoorTest, BlastKicksTheRoomsPropsAlongTheBombsView) {
    Audio();
    Room* room = RoomInPlay();
    Room* other = RoomInPlay("Room2");
    Bomb* bomb = PropIn<Bomb>(room, "Bomb", {0, 1, 0});
    bomb->transform()->SetRotation(Quaternion::Euler({0, 90, 0})); // looking along +x
    bomb->AffectRadius = 2;
    CountingProp* nearBehind = PropIn<CountingProp>(room, "NearBehind", {-1.5f, 1, 0});
    CountingProp* edge = PropIn<CountingProp>(room, "Edge", {0, 1, 2});
    CountingProp* kicked = PropIn<CountingProp>(room, "Kicked", {0, 1, 1});
    CountingProp* elsewhere = PropIn<CountingProp>(other, "Elsewhere", {1, 1, 0});
    kicked->Kicked(nullptr);
    room->InitRoom();
    other->InitRoom();
    for (NormalKickable* k : {static_cast<NormalKickable*>(bomb), static_cast<NormalKickable*>(nearBehind),
                              static_cast<NormalKickable*>(edge), static_cast<NormalKickable*>(kicked),
                              static_cast<NormalKickable*>(elsewhere)})
        k->Body()->SetUseGravity(false);
    Frames(1);

    bomb->Explode();
    Frames(1);
    EXPECT_EQ(nearBehind->kicks, 1);
    Vector3 v = nearBehind->Body()->velocity();
    EXPECT_GT(v.x, 10); // flies along the bomb's view, not away from its centre
    EXPECT_NEAR(v.y / v.x, 0.2f, 0.02f);
    EXPECT_EQ(edge->kicks, 0);
    EXPECT_EQ(kicked->kicks, 1);
    EXPECT_EQ(elsewhere->kicks, 0);
    EXPECT_FALSE(bomb->HasBeenKicked());
    EXPECT_LT(bomb->Body()->velocity().magnitude(), 0.01f);
    EXPECT_EQ(TimesPlayed(SoundType::Bomb_Explode), 1);
}

// What sets a resting or kicked bomb off, and that it goes off once.
TEST_F(BombDoorTest, BombGoesOffOnceOnTheContactsThatCount) {
    struct Case {
        const char* name;
        float wallDistance; // a kick towards a wall; 0: no kick
        float strikeSpeed;  // a role's part thrown at the resting bomb; 0: none
        bool strikerKicked;
        bool goesOff;
    };
    const Case cases[] = {
        {"kicked into a far wall", 3, 0, false, true},
        {"kicked into a wall within the arming time", 0.3f, 0, false, false},
        {"struck fast by a kicked body", 0, 6, true, true},
        {"struck slowly by a kicked body", 0, 2.5f, true, false},
        {"struck fast by a body never kicked", 0, 6, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        Audio();
        RoomInPlay();
        Bomb* bomb = Prop<Bomb>("Bomb", {0, 1, 0});
        bomb->Body()->SetUseGravity(false);
        if (c.wallDistance > 0) {
            Solid("Wall", {0, 1, c.wallDistance + 0.4f}, {4, 2, 0.2f});
            bomb->Kicked(Kicker({0, 1, -1}, {0, 0, 1}));
        }
        if (c.strikeSpeed > 0)
            RolePart("Thug", {0, 1, -1.5f}, c.strikerKicked)->SetVelocity({0, 0, c.strikeSpeed});
        Frames(30);
        EXPECT_EQ(bomb->HasGoneOff(), c.goesOff);
        EXPECT_EQ(TimesPlayed(SoundType::Bomb_Explode), c.goesOff ? 1 : 0);
        EXPECT_EQ(bomb->GetComponent<BoxCollider>()->enabled(), !c.goesOff);
    }
}

// A closed door carves the way shut; only its kick opens it (switching it kickable does not).
TEST_F(BombDoorTest, DoorIsPassableOnlyAfterItsKick) {
    auto box = [](const char* name, const Vector3& pos, const Vector3& size) {
        GameObject* go = GameObject::Create(name);
        go->layer = ConstInt::LAYER_MAP;
        go->transform()->SetPosition(pos);
        go->AddComponent<NavMeshSourceBox>()->size = size;
    };
    box("Floor", {0, -0.5f, 0}, {20, 1, 10});
    box("WallSouth", {0, 1.5f, -3}, {0.4f, 3, 4});
    box("WallNorth", {0, 1.5f, 3}, {0.4f, 3, 4});
    GameObject* doorGo = GameObject::Create("Door");
    doorGo->layer = ConstInt::LAYER_KICKABLE;
    doorGo->transform()->SetPosition({0, 1, 0});
    doorGo->AddComponent<BoxCollider>()->SetSize({0.3f, 2, 2.2f});
    doorGo->AddComponent<NavMeshObstacle>()->size = {0.3f, 2, 2.2f};
    Door* door = doorGo->AddComponent<Door>();
    auto* obstacle = doorGo->GetComponent<NavMeshObstacle>();
    EXPECT_TRUE(obstacle->carving);
    EXPECT_FLOAT_EQ(obstacle->carvingTimeToStationary, Door::CARVE_STATIONARY_TIME);
    Frames(2);
    const Vector3 west{-5, 0, 0}, east{5, 0, 0};
    EXPECT_NE(NavMesh::CalculatePath(west, east).status, NavMeshPathStatus::PathComplete);

    door->EnableKickable(false);
    door->EnableKickable(true);
    Frames(2);
    EXPECT_NE(NavMesh::CalculatePath(west, east).status, NavMeshPathStatus::PathComplete);

    door->Kicked(Kicker({-2, 1, 0}, {1, 0, 0}));
    Frames(1);
    EXPECT_EQ(NavMesh::CalculatePath(west, east).status, NavMeshPathStatus::PathComplete);
    EXPECT_TRUE(door->HasBeenKicked());
    EXPECT_FALSE(door->Body()->isKinematic());
    EXPECT_GT(door->Body()->velocity().x, 30); // impulse 80 on mass 2
}
