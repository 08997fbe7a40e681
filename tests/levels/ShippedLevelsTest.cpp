// The shipped level content: every listed level loads, stands on the navigation mesh and leads
// the player from room to room; every scenery and room template loads on its own.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <filesystem>
#include <map>
#include <set>

#include "enemies/Role.h"
#include "flow/GameConfig.h"
#include "map/MapManager.h"
#include "map/Room.h"
#include "map/Trigger.h"
#include "objects/Bomb.h"
#include "objects/BreakableUnit.h"
#include "objects/Door.h"
#include "objects/ItemHit.h"
#include "objects/NormalKickable.h"
#include "objects/PointOut.h"
#include "objects/Transbeam.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/MethodTrigger.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestEngine.h"

namespace {

// Every listed level with the fewest rooms it may have: a guide teaches one idea and may be a
// single room; a regular level has two to four.
std::vector<std::pair<std::string, size_t>> ShippedLevels() {
    auto config = GameConfig::Instance();
    std::vector<std::pair<std::string, size_t>> all;
    for (const auto& name : config->LevelGuides)
        all.emplace_back(name, 1);
    for (const auto& name : config->LevelNames)
        all.emplace_back(name, 2);
    return all;
}

// Template paths (without extension) of every file below resources/<dir>.
std::vector<std::string> TemplatesBelow(const std::string& dir) {
    std::vector<std::string> out;
    std::filesystem::path root(GameResourceDir());
    for (const auto& e : std::filesystem::recursive_directory_iterator(root / dir)) {
        if (e.path().extension() != ".json") continue;
        out.push_back(std::filesystem::relative(e.path(), root).replace_extension().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool OnMesh(const Vector3& p) {
    auto on = NavMesh::SamplePosition(p, 0.3f);
    return on && Vector3::Distance(*on, p) < 0.3f;
}

// What a player standing at `eye` sees without walls or scenery in the way, within the turn the
// aim allows from the room's forward direction (+z).
bool InView(const Vector3& eye, const Vector3& target) {
    Vector3 to = target - eye;
    float yaw = std::atan2(std::fabs(to.x), to.z) * 180 / 3.14159265f;
    if (yaw > 50) return false;
    uint32_t map = LayerMask::GetMask({"LAYER_MAP", "LAYER_MAP_UNWALKABLE"});
    return !Physics::Raycast(eye, to.normalized(), to.magnitude(), map);
}

} // namespace

class ShippedLevelsTest : public EngineTest {
protected:
    // The level instantiated into the active scene, with its navigation mesh built.
    MapManager* Place(const std::string& name) {
        auto prefab = Resources::Load<Prefab>("Prefabs/Levels/" + name);
        if (!prefab) return nullptr;
        GameObject* level = Object::Instantiate(prefab);
        NavMesh::Rebuild();
        return level ? level->GetComponentInChildren<MapManager>() : nullptr;
    }
};

TEST_F(ShippedLevelsTest, TheListHoldsThreeGuidesAndFourRegularLevelsPerTheme) {
    auto config = GameConfig::Instance();
    EXPECT_EQ(config->LevelGuides.size(), 3u);
    EXPECT_GE(config->LevelNames.size(), 28u);
}

TEST_F(ShippedLevelsTest, EverySceneryAndRoomTemplateLoadsWithoutWarnings) {
    std::vector<std::string> all = TemplatesBelow("Prefabs/Scenery");
    auto rooms = TemplatesBelow("Prefabs/Rooms");
    all.insert(all.end(), rooms.begin(), rooms.end());
    ASSERT_FALSE(all.empty());
    for (const std::string& path : all) {
        SCOPED_TRACE(path);
        auto prefab = Resources::Load<Prefab>(path);
        ASSERT_TRUE(prefab);
        EXPECT_TRUE(Object::Instantiate(prefab));
    }
    EXPECT_TRUE(TakeWarnings().empty());
}

// A room is lit from above: indoors a ceiling and lamps that cast no shadow (the sun would put
// the whole room in shade under them) with a part drawn unlit, so the lamp reads as lit; on the
// street, lamp posts whose lamps are drawn unlit.
TEST_F(ShippedLevelsTest, EveryRoomHasLampsThatReadAsLitUnderACeilingThatCastsNoShadow) {
    auto unlitPart = [](GameObject& lamp) {
        for (MeshRenderer* r : lamp.GetComponentsInChildren<MeshRenderer>()) {
            if (r->drawMaterial() && r->drawMaterial()->shader()->lighting == Shader::Lighting::Unlit)
                return true;
        }
        return false;
    };
    int indoor = 0, street = 0;
    for (const std::string& path : TemplatesBelow("Prefabs/Rooms")) {
        GameObject* room = Object::Instantiate(Resources::Load<Prefab>(path));
        if (!room || !room->GetComponent<Room>()) continue;
        SCOPED_TRACE(path);
        int lamps = 0;
        for (const auto& child : room->Children()) {
            const bool post = child->name.starts_with("LampPost");
            if (!post && !child->name.starts_with("Lamp")) continue;
            ++lamps;
            EXPECT_TRUE(unlitPart(*child)) << child->name;
            if (post) continue;
            for (MeshRenderer* r : child->GetComponentsInChildren<MeshRenderer>())
                EXPECT_FALSE(r->castShadows) << child->name << "/" << r->gameObject()->name;
        }
        EXPECT_GT(lamps, 0);
        Transform* ceiling = room->transform()->Find("Ceiling");
        if (!ceiling) {
            ++street;
            continue;
        }
        ++indoor;
        MeshRenderer* r = ceiling->gameObject()->GetComponent<MeshRenderer>();
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->castShadows);
    }
    EXPECT_GT(indoor, 0);
    EXPECT_GT(street, 0);
}

// Each level: it loads, its rooms are the map's children,
// the spawn and every room entrance stand on the navigation mesh, and the way from one entrance
// to the next is open on foot, but for a door to kick or a swing over water.
TEST_F(ShippedLevelsTest, EveryLevelLoadsAndLeadsFromRoomToRoom) {
    for (const auto& [name, fewestRooms] : ShippedLevels()) {
        SCOPED_TRACE(name);
        MapManager* map = Place(name);
        ASSERT_TRUE(map);
        ASSERT_TRUE(map->SpawnTrans);
        EXPECT_TRUE(OnMesh(map->SpawnTrans->position()));
        std::vector<Room*> rooms;
        for (const auto& child : map->gameObject()->Children()) {
            Room* room = child->GetComponent<Room>();
            ASSERT_TRUE(room) << child->name;
            ASSERT_TRUE(room->EntranceTrigger && room->FocusTrans) << child->name;
            rooms.push_back(room);
        }
        EXPECT_GE(rooms.size(), fewestRooms);
        EXPECT_LE(rooms.size(), 4u);
        Vector3 from = map->SpawnTrans->position();
        for (Room* room : rooms) {
            SCOPED_TRACE(room->gameObject()->name);
            Vector3 to = room->EntranceTrigger->transform()->position();
            EXPECT_TRUE(OnMesh(to));
            bool swing = room->MyTransbeam || room->transform()->Find("Canal");
            auto path = NavMesh::CalculatePath(from, to);
            EXPECT_EQ(path.status == NavMeshPathStatus::PathComplete, !swing && !room->MyDoor);
            if (room->MyDoor && !swing) { // the door is all that is in the way
                room->MyDoor->gameObject()->SetActive(false);
                Engine::Get().Frame();
                EXPECT_EQ(NavMesh::CalculatePath(from, to).status, NavMeshPathStatus::PathComplete);
            }
            from = to;
        }
        for (GameObject* root : Engine::Get().ActiveScene().GetRootGameObjects())
            Object::Destroy(root);
        Engine::Get().Frame();
        EXPECT_EQ(fmt::format("{}", fmt::join(TakeWarnings(), "\n")), "");
    }
}

// What a room asks the player to act on is there to be seen from where the player arrives: every
// role and prop in view of the entrance (over low scenery, past no wall), every role on the mesh.
// An enemy waiting behind a side doorway is out of view; he has a way on foot to the entrance.
TEST_F(ShippedLevelsTest, EveryTargetIsInViewFromTheRoomEntranceAndRolesStandOnTheMesh) {
    for (const auto& [name, fewestRooms] : ShippedLevels()) {
        SCOPED_TRACE(name);
        MapManager* map = Place(name);
        ASSERT_TRUE(map);
        for (Room* room : map->GetComponentsInChildren<Room>()) {
            SCOPED_TRACE(room->gameObject()->name);
            Vector3 eye = room->EntranceTrigger->transform()->position() + Vector3{0, 1.6f, 0};
            for (Role* role : room->GetComponentsInChildren<Role>()) {
                Vector3 at = role->transform()->position();
                std::string who = fmt::format("{} at ({}, {})", role->gameObject()->name, at.x, at.z);
                EXPECT_TRUE(OnMesh(at)) << who;
                if (role->gameObject()->name == "SideDoorEnemy") {
                    auto path = NavMesh::CalculatePath(at, room->EntranceTrigger->transform()->position());
                    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << who;
                    continue;
                }
                EXPECT_TRUE(InView(eye, at + Vector3{0, 1.2f, 0})) << who;
            }
            for (NormalKickable* prop : room->GetComponentsInChildren<NormalKickable>()) {
                if (prop->gameObject() == (room->MyDoor ? room->MyDoor->gameObject() : nullptr)) continue;
                EXPECT_TRUE(InView(eye, prop->transform()->position() + Vector3{0, 0.2f, 0}))
                    << prop->gameObject()->name;
            }
        }
        for (GameObject* root : Engine::Get().ActiveScene().GetRootGameObjects())
            Object::Destroy(root);
        Engine::Get().Frame();
    }
}

// Across the shipped levels every mechanic comes up in at least three levels, so each one is met
// again after it is first learnt.
TEST_F(ShippedLevelsTest, EveryMechanicComesUpInAtLeastThreeLevels) {
    std::map<std::string, std::set<std::string>> seenIn;
    int water = LayerMask::NameToLayer("LAYER_WATER");
    for (const auto& [name, fewestRooms] : ShippedLevels()) {
        MapManager* map = Place(name);
        ASSERT_TRUE(map) << name;
        auto seen = [&, level = name](const char* what) { seenIn[what].insert(level); };
        for (Room* room : map->GetComponentsInChildren<Room>()) {
            if (room->MyDoor) seen("door");
            if (room->MyTransbeam) seen("anchor");
            int enemies = 0;
            for (Role* role : room->GetComponentsInChildren<Role>()) {
                enemies += role->IsHostage ? 0 : 1;
                if (role->IsHostage) seen(role->isGodLike ? "god-like hostage" : "hostage");
                if (!role->Shields().empty()) seen("shielded enemy");
                if (!role->EquipmentRigids().empty()) seen("equipped enemy");
                if (role->IsBoss) seen("boss");
            }
            if (enemies >= 3) seen("several enemies waking in one room");
        }
        GameObject* level = map->transform()->parent()->gameObject();
        if (!level->GetComponentsInChildren<Bomb>().empty()) seen("bomb");
        for (BreakableUnit* unit : level->GetComponentsInChildren<BreakableUnit>())
            seen(unit->NeedShatter ? "breakable shattered at the start" : "pre-cut breakable");
        if (!level->GetComponentsInChildren<PointOut>().empty()) seen("tutorial pointer");
        if (!level->GetComponentsInChildren<ItemHit>().empty()) seen("hit item");
        for (MethodTrigger* bind : level->GetComponentsInChildren<MethodTrigger>())
            if (bind->Method == "BossBT") seen("bullet time at the climax");
        for (KickableUnit* unit : level->GetComponentsInChildren<KickableUnit>())
            if (unit->IsHoldable) seen("holdable item");
        for (Collider* c : level->GetComponentsInChildren<Collider>())
            if (c->gameObject()->layer == water && c->isTrigger()) seen("water");
        for (GameObject* root : Engine::Get().ActiveScene().GetRootGameObjects())
            Object::Destroy(root);
        Engine::Get().Frame();
    }
    for (const char* what :
         {"door", "anchor", "bomb", "pre-cut breakable", "breakable shattered at the start", "water",
          "hostage", "god-like hostage", "shielded enemy", "equipped enemy", "boss", "holdable item",
          "hit item", "tutorial pointer", "several enemies waking in one room", "bullet time at the climax"})
        EXPECT_GE(seenIn[what].size(), 3u) << what;
}
