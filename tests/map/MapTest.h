#pragma once
#include <string>
#include <vector>

#include "enemies/Role.h"
#include "flow/FlowTest.h"
#include "flow/GameLogic.h"
#include "flow/GameManager.h"
#include "map/MapManager.h"
#include "map/Room.h"
#include "map/Trigger.h"
#include "objects/NormalKickable.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "player/BulletTimeController.h"
#include "player/PlayerController.h"

// A prop that counts the kicks it receives; kicked once only, like bombs and doors.
class CountingProp : public NormalKickable {
public:
    void AwakeInit() override {
        NormalKickable::AwakeInit();
        mAlwaysKickable = false;
    }
    void Kicked(Transform* pKickerTrans) override {
        ++kicks;
        NormalKickable::Kicked(pKickerTrans);
    }
    int kicks = 0;
};

// A role that counts the kicks it receives (the rag-doll flight is the role's own business).
class CountingRole : public Role {
public:
    void Kicked(Transform*) override { ++kicks; }
    int kicks = 0;
};

// What a room holds, for building one in code: roles by position, hostages flagged.
struct RolePlacement {
    Vector3 pos;
    bool hostage = false;
};

// A level run built in code: a map of rooms (each with an entrance trigger and a focus point),
// a player at the origin and the game logic that wires them, as the game scene does.
class MapTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        mMapGo = GameObject::Create("Map");
        mMap = mMapGo->AddComponent<MapManager>();
        GameObject* playerGo = GameObject::Create("Player");
        playerGo->tag = "Player";
        mBT = playerGo->AddComponent<BulletTimeController>();
        mPlayer = playerGo->AddComponent<PlayerController>();
    }

    Room* AddRoom(const std::vector<RolePlacement>& pRoles) {
        GameObject* go = GameObject::Create("Room" + std::to_string(mRooms.size() + 1));
        go->SetActive(false);
        go->transform()->SetParent(mMapGo->transform(), false);
        auto* room = go->AddComponent<Room>();
        GameObject* entrance = GameObject::Create("Entrance");
        entrance->transform()->SetParent(go->transform(), false);
        room->EntranceTrigger = entrance->AddComponent<Trigger>();
        GameObject* exit = GameObject::Create("Exit");
        exit->transform()->SetParent(go->transform(), false);
        room->ExitTrigger = exit->AddComponent<Trigger>();
        GameObject* focus = GameObject::Create("Focus");
        focus->transform()->SetParent(go->transform(), false);
        focus->transform()->SetPosition({0, 1, 8});
        room->FocusTrans = focus->transform();
        for (const RolePlacement& placement : pRoles) {
            GameObject* r = GameObject::Create(placement.hostage ? "Hostage" : "Enemy");
            r->transform()->SetParent(go->transform(), false);
            r->transform()->SetPosition(placement.pos);
            auto* role = r->AddComponent<CountingRole>();
            role->IsHostage = placement.hostage;
        }
        go->SetActive(true);
        mRooms.push_back(room);
        return room;
    }

    // Starts the level run: the game logic initialises the player and the map on its start.
    void StartRun() {
        GameObject* go = GameObject::Create("Game");
        go->SetActive(false);
        mGame = go->AddComponent<GameLogic>();
        mGame->Player = mPlayer;
        mGame->Map = mMap;
        go->SetActive(true);
        Engine::Get().Frame();
    }

    std::vector<Role*> Roles(Room* pRoom, bool pHostages) const {
        std::vector<Role*> out;
        for (const auto& r : pHostages ? pRoom->mAllHostages : pRoom->mAllEnemies)
            out.push_back(r.Get());
        return out;
    }
    // A role dies the way the role reports it: hit points gone, then its death callback.
    static void Kill(Role* pRole) {
        pRole->RoleHp = 0;
        pRole->DelRoleDead();
    }
    void Seconds(float s) { Engine::Get().RunFrames(static_cast<int>(s * 30 + 0.5f)); }

    GameObject* mMapGo = nullptr;
    MapManager* mMap = nullptr;
    PlayerController* mPlayer = nullptr;
    BulletTimeController* mBT = nullptr;
    GameLogic* mGame = nullptr;
    std::vector<Room*> mRooms;
};
