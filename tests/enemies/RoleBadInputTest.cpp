/*
 * Checks that a role template with a single fault is refused at load, with warnings that point to
 * the fault. Each case copies a shipped role and the shared animation controller as JSON, spoils
 * one of the two, writes both under the case's name into a temporary resource folder and loads the
 * result as a prefab. The fixture builds that folder before the engine test set-up and deletes it
 * after the tear-down, and the JSON helpers walk the templates to the spot to spoil.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

void WriteJson(const fs::path& p, const json& j) {
    // The copy may go to a folder that does not exist yet. The unnamed stream on the next line
    // closes at the end of its statement, so the file is complete before anything loads it.
    fs::create_directories(p.parent_path());
    std::ofstream(p) << j.dump(1);
}

// The child of `node` named `name`.
json& Child(json& node, const std::string& name) {
    for (json& c : node["children"])
        if (c["name"] == name) return c;
    // A template whose layout has changed stops the test here with the missing name, instead of
    // going on with a copy that was never spoilt.
    throw std::runtime_error("no child " + name);
}

json& ComponentOf(json& node, const std::string& type) {
    for (json& c : node["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error("no component " + type);
}

json& FaceTrans(json& role) {
    return Child(Child(Child(Child(role, "pelvis"), "spine"), "head"), "FaceTrans");
}

// A case spoils the role, the controller or both in place; its name becomes the file name, the
// root object's name and the controller's name, which is why the fragments can contain it.
struct BadCase {
    const char* name;
    const char* base; // shipped template the case starts from
    std::function<void(json& role, json& controller)> spoil;
    std::vector<std::string> fragments; // the error names the file, the object and the field
    // A fault inside an asset the template refers to is reported where it is, then by the
    // template that refers to it: one line each, the fragments spread over them.
    size_t lines = 1;
};

} // namespace

// Each spoilt copy of a shipped role lives in a resource folder of its own that sees the game's
// materials, clips and effects.
class RoleBadInputTest : public EngineTest {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders; a
        // leftover folder with the same id is cleared first.
        mRoot = fs::temp_directory_path() / fs::path("kl_roles_" + std::to_string(::getpid()));
        fs::remove_all(mRoot);
        fs::path game = GameResourceDir();
        // Roles and Animations are real folders because the cases write into them; as links they
        // would put the spoilt files among the game's own.
        fs::create_directories(mRoot / "Prefabs" / "Roles");
        fs::create_directories(mRoot / "Animations");
        for (const char* shared : {"Materials", "Sounds", "PhysicMaterials"})
            fs::create_directory_symlink(game / shared, mRoot / shared);
        fs::create_directory_symlink(game / "Prefabs" / "FX", mRoot / "Prefabs" / "FX");
        fs::create_directory_symlink(game / "Animations" / "Clips", mRoot / "Animations" / "Clips");
        mResourceDir = mRoot.string();
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Removes the links themselves, not the game folders they lead to.
        fs::remove_all(mRoot);
    }
    fs::path mRoot;
};

TEST_F(RoleBadInputTest, SpoiltTemplatesFailToLoadNamingFileObjectAndField) {
    const fs::path game = GameResourceDir();
    const std::vector<BadCase> cases = {
        {"UnknownState",
         "Enemy",
         [](json&, json& c) {
             c["States"].push_back({{"Name", "TriggerDance"}});
         },
         {"UnknownState.json", "object 'UnknownState'", "Animator.Controller",
          "unknown state name 'TriggerDance'"}},
        {"MissingTrigger",
         "Enemy",
         [](json&, json& c) {
             // Goes by position, so the order of triggers in Role.json matters. The transitions
             // using the trigger go too, leaving its absence as the fault; a transition without a
             // trigger reads as an empty string and is kept.
             c["Triggers"].erase(3); // TriggerHit
             json kept = json::array();
             for (json& t : c["Transitions"])
                 if (t.value("Trigger", "") != "TriggerHit") kept.push_back(t);
             c["Transitions"] = kept;
         },
         {"MissingTrigger.json", "object 'MissingTrigger'", "Animator.Controller",
          "missing animation trigger 'TriggerHit'"}},
        {"FourFaces",
         "Enemy",
         [](json& r, json&) { FaceTrans(r)["children"].erase(4); },
         {"FourFaces.json", "object 'FourFaces/pelvis/spine/head/FaceTrans'", "children", "4 faces"}},
        {"ShieldZero",
         "EnemyShield",
         [](json& r, json&) {
             ComponentOf(Child(Child(Child(r, "pelvis"), "spine"), "Shield"), "Shield")["Val"] = 0;
         },
         {"ShieldZero.json", "object 'ShieldZero/pelvis/spine/Shield'", "field 'Val'"}},
        {"NoHitPoints",
         "Enemy",
         [](json& r, json&) { ComponentOf(r, "Role")["RoleHp"] = 0; },
         {"NoHitPoints.json", "object 'NoHitPoints'", "field 'RoleHp'"}},
        // The dressing names assets that must exist: a material, a mesh, an animation clip.
        {"NoSuchMaterial",
         "EnemyArmed",
         [](json& r, json&) {
             json& dome = Child(Child(Child(Child(Child(r, "pelvis"), "spine"), "head"), "Helmet"), "Dome");
             ComponentOf(dome, "MeshRenderer")["material"] = {{"asset", "Materials/RoleChrome"}};
         },
         {"NoSuchMaterial.json", "object 'NoSuchMaterial/pelvis/spine/head/Helmet/Dome'", "material",
          "Materials/RoleChrome"}},
        {"NoSuchMesh",
         "Hostage",
         [](json& r, json&) {
             json& hair = Child(Child(Child(Child(r, "pelvis"), "spine"), "head"), "Hair");
             ComponentOf(hair, "MeshFilter")["mesh"] = "Torus";
         },
         {"NoSuchMesh.json", "object 'NoSuchMesh/pelvis/spine/head/Hair'", "mesh", "Torus"}},
        {"NoSuchClip",
         "EnemyBoss",
         [](json&, json& c) {
             c["States"][0]["Clip"] = {{"asset", "Animations/Clips/RoleMoonwalk"}};
         },
         {"Animations/NoSuchClip.json", "field 'Clip'", "no resource at 'Animations/Clips/RoleMoonwalk'",
          "Roles/NoSuchClip.json", "object 'NoSuchClip'", "field 'Controller'"},
         2},
    };
    const json controller = ReadJson(game / "Animations" / "Role.json");
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        json role = ReadJson(game / "Prefabs" / "Roles" / (std::string(c.base) + ".json"));
        // A fresh copy for each case, so one case's damage does not reach the next.
        json ctrl = controller;
        c.spoil(role, ctrl);
        // NoSuchClip, for example, starts from EnemyBoss.json and becomes Roles/NoSuchClip.json,
        // with its Animator pointed at Animations/NoSuchClip.
        role["name"] = c.name;
        const std::string ctrlPath = std::string("Animations/") + c.name;
        ComponentOf(role, "Animator")["Controller"] = {{"asset", ctrlPath}};
        WriteJson(mRoot / (ctrlPath + ".json"), ctrl);
        WriteJson(mRoot / "Prefabs" / "Roles" / (std::string(c.name) + ".json"), role);
        // Drops warnings raised earlier, so the count below covers this load alone.
        TakeWarnings();
        EXPECT_FALSE(Resources::Load<Prefab>(std::string("Prefabs/Roles/") + c.name));
        auto lines = TakeWarnings();
        ASSERT_EQ(lines.size(), c.lines);
        std::string all;
        for (const std::string& l : lines)
            all += l + "\n";
        // The lines are searched as one text, so a fragment may sit in whichever line reports it.
        for (const std::string& f : c.fragments)
            EXPECT_NE(all.find(f), std::string::npos) << all;
        Relaunch();
    }
}
