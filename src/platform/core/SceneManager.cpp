/*
 * Turns scene names and build indexes into load requests to the engine, and builds a scene's
 * objects from its JSON file. BuildInto finds the file, ExpandScene parses, expands and compiles
 * it and keeps the result in Resources, and Prefab::BuildRoots makes objects from that result.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"

namespace {

std::vector<std::string> ReadBuildList() {
    std::vector<std::string> out;
    std::string file = Resources::FindFile("Scenes/BuildSettings", {".json"});
    auto json = file.empty() ? std::nullopt : ReadJsonFile(file);
    if (!json || !json->contains("scenes") || !(*json)["scenes"].is_array()) return out;
    for (const Json& s : (*json)["scenes"]) {
        // Entries that are not strings are dropped and later ones move down: in ["A", 3, "B"], B
        // gets build index 1.
        if (s.is_string()) out.push_back(s.get<std::string>());
    }
    return out;
}

} // namespace

const std::vector<std::string>& SceneManager::BuildList() {
    static std::string root;
    static std::vector<std::string> list;
    // Read again only when the resource root changes. Callers hold a reference to this static
    // list, so its contents change under them at that point.
    if (root != Resources::Root()) {
        root = Resources::Root();
        list = ReadBuildList();
    }
    return list;
}

int SceneManager::BuildIndexOf(const std::string& name) {
    const auto& l = BuildList();
    auto it = std::find(l.begin(), l.end(), name);
    return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}

bool SceneManager::Exists(const std::string& name) {
    return !Resources::FindFile("Scenes/" + name, {".json"}).empty();
}

bool SceneManager::LoadScene(const std::string& name) {
    return Engine::Get().RequestSceneLoad(name);
}

bool SceneManager::LoadScene(int buildIndex) {
    const auto& l = BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(l.size())) return false;
    return LoadScene(l[buildIndex]);
}

Scene& SceneManager::GetActiveScene() {
    return Engine::Get().ActiveScene();
}

namespace {

// A scene file expanded and compiled, kept with the loaded templates: every level load builds
// the same game scene.
class ExpandedScene : public Asset {
public:
    int scopeCount = 1;
    std::vector<PrefabNode> roots;
};

std::shared_ptr<ExpandedScene> ExpandScene(const std::string& file, std::string& error) {
    if (auto kept = Resources::Cached<ExpandedScene>(file)) return kept;
    std::string parseError;
    const Json* json = ReadJsonFileCached(file, &parseError);
    if (!json) {
        error = file + ": " + parseError;
        return nullptr;
    }
    if (!json->is_object() || !json->contains("objects") || !(*json)["objects"].is_array()) {
        error = file + ": a scene needs a list \"objects\"";
        return nullptr;
    }
    auto scene = std::make_shared<ExpandedScene>();
    for (const Json& o : (*json)["objects"]) {
        PrefabNode n;
        // One bad object fails the whole scene. Keep is reached only after the last object has
        // passed, so a half-expanded scene is not cached.
        if (!Prefab::Expand(o, file, 0, scene->scopeCount, n, error) || !Prefab::Compile(n, error))
            return nullptr;
        scene->roots.push_back(std::move(n));
    }
    Resources::Keep(file, scene);
    return scene;
}

} // namespace

bool SceneManager::BuildInto(const std::string& name, Scene& scene, std::string& error) {
    std::string file = Resources::FindFile("Scenes/" + name, {".json"});
    if (file.empty()) {
        error = "No scene named '" + name + "'";
        return false;
    }
    std::shared_ptr<ExpandedScene> expanded = ExpandScene(file, error);
    if (!expanded) return false;
    std::vector<std::unique_ptr<GameObject>> roots;
    // A failure up to here leaves the scene untouched, since roots are added only once all of them
    // are built.
    if (!Prefab::BuildRoots(expanded->roots, expanded->scopeCount, roots, error)) return false;
    // Activating one root can run code that destroys or deactivates a later one, so each is held
    // by a Ref and tested again just before its turn.
    std::vector<Ref<GameObject>> built;
    for (auto& r : roots) {
        built.emplace_back(r.get());
        scene.AddRoot(std::move(r));
    }
    for (auto& r : built) {
        if (r && r->activeInHierarchy()) r->Activate();
    }
    return true;
}
