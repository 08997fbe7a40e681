#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Json.h"
#include "platform/core/Quaternion.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector3.h"

class GameObject;

// One field value of a component in a template, with the template scope its references
// resolve in (an override's references resolve in the template that wrote it).
struct PrefabField {
    PrefabField(std::string n, Json v, int s) : name(std::move(n)), value(std::move(v)), scope(s) {}
    std::string name;
    Json value;
    int scope = 0;
    // Filled once the template is complete (Prefab::Compile): the field found, and its value
    // converted where it reads the same for every instance (empty: read per instance).
    const FieldInfo* info = nullptr;
    FieldSetter set;
};

struct PrefabComponent {
    std::string type;
    std::vector<PrefabField> fields;
    const TypeInfo* info = nullptr; // the registered type, found once when the template loads
    // The type and its bases that check a built component, bases first (Prefab::Compile).
    std::vector<const TypeInfo*> checks;
    bool compiled = false;
};

// An object description with nested templates already expanded.
struct PrefabNode {
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    std::vector<PrefabComponent> components;
    std::vector<PrefabNode> children;
    std::string file; // the data file that wrote this object
    std::string path; // its path inside that file, for error messages
    int scope = 0;
    bool isScopeRoot = false;
};

// An object template loaded from "<path>.json". Loading expands nested templates (with their
// overrides), detects template cycles, and builds the template once to check every component
// type, field, value and reference; any mistake is an error naming the file, object and field.
class Prefab : public Asset {
public:
    PrefabNode root;
    int scopeCount = 1;

    // Expands a list of root descriptions (a scene) or one root (a template) from `file`.
    static bool Expand(const Json& node, const std::string& file, int scope, int& scopeCount, PrefabNode& out,
                       std::string& error);
    // Resolves the fields of an expanded description once, converting what does not depend on
    // the instance, and checks that required fields are given; errors name file, object, field.
    static bool Compile(PrefabNode& node, std::string& error);
    static std::shared_ptr<Prefab> FromFile(const std::string& file, std::string& error);

    // Builds the objects detached from any scene, fields read, nothing awoken.
    std::unique_ptr<GameObject> Build(std::string& error) const;
    // Builds several roots of one scope-0 list (a scene): references resolve from the roots.
    static bool BuildRoots(const std::vector<PrefabNode>& roots, int scopeCount,
                           std::vector<std::unique_ptr<GameObject>>& out, std::string& error);
};
