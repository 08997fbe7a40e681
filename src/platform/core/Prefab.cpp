/*
 * Turns JSON object descriptions into live GameObject trees in separate passes. Prefab::Expand
 * flattens nested templates into a PrefabNode tree, with use-site changes and overrides merged in.
 * Prefab::Compile then resolves field names and converts values that do not depend on the
 * instance. Builder first creates the whole object tree and only afterwards reads fields and runs
 * checks, so a reference may point at an object created later. Scope numbers tie the passes
 * together: Expand hands them out, fields carry them, and Builder maps each to the object its
 * references start from. Place attaches a built tree to a parent or the active scene and activates
 * it last.
 */
#include "platform/core/Prefab.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"

namespace {

// Templates being expanded, outermost first, to report a cycle.
thread_local std::vector<std::string> tExpandStack;

// What one outermost expansion may grow to: templates nesting each other several times per level
// grow exponentially, and a deep hierarchy is recursed through when built and destroyed.
constexpr int kMaxObjects = 100000;
constexpr int kMaxObjectDepth = 128;

// Running totals of one outermost expansion on this thread. The depth falls again as calls return,
// while the object count only grows until the next outermost expansion resets it.
struct ExpandBudget {
    int depth = 0;
    int objects = 0;
    std::string rootFile;
};
thread_local ExpandBudget tBudget;

// Counts one object into the current expansion for as long as it lives on the stack.
class BudgetScope {
public:
    explicit BudgetScope(const std::string& file) {
        // Depth 0 means no expansion is running on this thread, so this is an outermost one: it
        // starts from a full budget, and its file is the one named if the tree grows too large.
        if (tBudget.depth == 0) tBudget = ExpandBudget{0, 0, file};
        tBudget.depth++;
        tBudget.objects++;
    }
    ~BudgetScope() { tBudget.depth--; }
    BudgetScope(const BudgetScope&) = delete;
    BudgetScope& operator=(const BudgetScope&) = delete;

    // The constructor has already counted the current object, so the limits are inclusive: level
    // 128 passes and level 129 fails. The depth error names the place reached, but the count error
    // names the outermost file, because the total belongs to the whole expansion and not to the
    // object that happened to cross the line.
    bool Check(const std::string& where, std::string& error) const {
        if (tBudget.depth > kMaxObjectDepth) {
            error = fmt::format("{}: objects nested deeper than {} levels", where, kMaxObjectDepth);
            return false;
        }
        if (tBudget.objects > kMaxObjects) {
            error =
                fmt::format("{}: expands to more than {} objects (templates nesting each other too often?)",
                            tBudget.rootFile, kMaxObjects);
            return false;
        }
        return true;
    }
};

std::string Where(const std::string& file, const std::string& path) {
    return path.empty() ? file : fmt::format("{}, object '{}'", file, path);
}

// Keys that are absent leave the node's present values alone. Reading stops at the first bad key,
// with earlier ones already written, so a failed node must not be used.
bool ReadTransform(const Json& j, PrefabNode& n, std::string& error) {
    if (!j.is_object()) {
        error = Where(n.file, n.path) + ", field 'transform': expected an object";
        return false;
    }
    LoadContext ctx;
    ctx.file = n.file;
    ctx.object = n.path;
    for (const auto& [key, value] : j.items()) {
        ctx.field = "transform." + key;
        bool ok = true;
        if (key == "position") {
            ok = FieldCodec<Vector3>::Read(value, n.position, ctx);
        } else if (key == "euler" || key == "rotation") {
            // Both spellings go through the same codec into the same member; if a description has
            // both, the one visited last wins.
            ok = FieldCodec<Quaternion>::Read(value, n.rotation, ctx);
        } else if (key == "scale") {
            ok = FieldCodec<Vector3>::Read(value, n.scale, ctx);
            // Tested only after a successful read, as the values mean nothing otherwise. Zero is
            // accepted.
            if (ok && (n.scale.x < 0 || n.scale.y < 0 || n.scale.z < 0))
                ok = ctx.Fail("a scale cannot be negative");
        } else {
            ok = ctx.Fail("unknown transform value (position, euler, rotation, scale)");
        }
        if (!ok) {
            error = ctx.error;
            return false;
        }
    }
    return true;
}

// Accepts a layer number from 0 to 31 or a layer name. A number out of range, such as 32, falls
// through to the name branch, is not a string, and so ends as -1 and an error.
bool ReadLayer(const Json& j, PrefabNode& n, std::string& error) {
    int number = -1;
    if (JsonField::Int(j, number) && number >= 0 && number < 32) {
        n.layer = number;
        return true;
    }
    int layer = j.is_string() ? LayerMask::NameToLayer(j.get<std::string>()) : -1;
    if (layer < 0) {
        error = Where(n.file, n.path) + ", field 'layer': unknown layer " + j.dump();
        return false;
    }
    n.layer = layer;
    return true;
}

// Appends to the node's components and looks up each type now, so later passes can use the
// TypeInfo pointer without another lookup. The same type may be listed more than once.
bool ReadComponents(const Json& list, PrefabNode& n, int scope, std::string& error) {
    if (!list.is_array()) {
        error = Where(n.file, n.path) + ", field 'components': expected a list";
        return false;
    }
    for (const Json& c : list) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            error = Where(n.file, n.path) + ": a component needs a \"type\"";
            return false;
        }
        std::string type = c["type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::Get().Find(type);
        if (!info || !info->isComponent || !info->create) {
            error = Where(n.file, n.path) + fmt::format(": unknown component type '{}'", type);
            return false;
        }
        PrefabComponent pc;
        pc.type = type;
        pc.info = info;
        for (const auto& [key, value] : c.items()) {
            // Names and values are stored unchecked, because an override may still replace them;
            // Compile validates what is left. The scope recorded here decides where references in
            // the value start.
            if (key != "type") pc.fields.push_back(PrefabField{key, value, scope});
        }
        n.components.push_back(std::move(pc));
    }
    return true;
}

// Walks child names from the root, whose own name is not part of the path: "Arm/Hand" is the child
// Hand of the child Arm, and an empty path is the root itself. Returns null as soon as a part is
// not found. The pointer leads into the children vectors, so it holds only while those are not
// changed.
PrefabNode* FindNode(PrefabNode& root, const std::string& path) {
    PrefabNode* cur = &root;
    size_t start = 0;
    while (cur && start < path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        PrefabNode* next = nullptr;
        // With siblings of the same name, the first one is taken and the others cannot be reached
        // by path.
        for (auto& c : cur->children) {
            if (c.name == part) {
                next = &c;
                break;
            }
        }
        cur = next;
        // Without this stop, npos + 1 would wrap to 0 and the walk would start again from the
        // first part.
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return cur;
}

// "Child/Path/Type.Field": value, applied to the nested template's expanded description.
bool ApplyOverrides(const Json& overrides, PrefabNode& nested, const std::string& file, const std::string& at,
                    int scope, std::string& error) {
    if (!overrides.is_object()) {
        error = Where(file, at) + ", field 'overrides': expected an object";
        return false;
    }
    for (const auto& [key, value] : overrides.items()) {
        // The last slash ends the object path and the first dot after it ends the type.
        // "Arm/Hand/Light.color" gives path "Arm/Hand", type "Light" and field "color";
        // "Light.color" has an empty path and addresses the nested root.
        size_t slash = key.rfind('/');
        std::string path = slash == std::string::npos ? "" : key.substr(0, slash);
        std::string tail = slash == std::string::npos ? key : key.substr(slash + 1);
        size_t dot = tail.find('.');
        PrefabNode* target = FindNode(nested, path);
        if (dot == std::string::npos || !target) {
            error = Where(file, at) + fmt::format(", override '{}': names no object and field", key);
            return false;
        }
        std::string type = tail.substr(0, dot), field = tail.substr(dot + 1);
        // Matches the exact type name, not a base type, and takes the first component when the
        // object has several of that type.
        auto comp = std::find_if(target->components.begin(), target->components.end(),
                                 [&](const PrefabComponent& c) { return c.type == type; });
        if (comp == target->components.end()) {
            error = Where(file, at) + fmt::format(", override '{}': the object has no {}", key, type);
            return false;
        }
        // The old entry is removed so that a field has one value and the replaced one is never
        // compiled or read. The new entry goes to the end with the scope of the overriding file. A
        // field the template did not set is simply added, and a name the type lacks is reported
        // later by Compile.
        std::erase_if(comp->fields, [&](const PrefabField& f) { return f.name == field; });
        comp->fields.push_back({field, value, scope});
    }
    return true;
}

// The complete list of keys an object description may have; Expand rejects any other, so a
// misspelt key is an error instead of being ignored. A new key has to be added here as well as
// read below.
const std::set<std::string> kNodeKeys = {"name",       "tag",      "layer",  "active",   "transform",
                                         "components", "children", "prefab", "overrides"};

// Serves both a plain object and the use site of a nested template. Absent keys leave the node as
// it was. The caller must have set file and path first, since errors and children build on them.
bool ReadNodeProperties(const Json& j, PrefabNode& n, int scope, int& scopeCount, std::string& error) {
    if (j.contains("name")) {
        if (!j["name"].is_string()) {
            error = Where(n.file, n.path) + ", field 'name': expected a text";
            return false;
        }
        n.name = j["name"].get<std::string>();
    }
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) {
            error = Where(n.file, n.path) + ", field 'tag': expected a text";
            return false;
        }
        n.tag = j["tag"].get<std::string>();
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) {
            error = Where(n.file, n.path) + ", field 'active': expected true or false";
            return false;
        }
        n.active = j["active"].get<bool>();
    }
    if (j.contains("layer") && !ReadLayer(j["layer"], n, error)) return false;
    if (j.contains("transform") && !ReadTransform(j["transform"], n, error)) return false;
    if (j.contains("components") && !ReadComponents(j["components"], n, scope, error)) return false;
    if (j.contains("children")) {
        if (!j["children"].is_array()) {
            error = Where(n.file, n.path) + ", field 'children': expected a list";
            return false;
        }
        for (const Json& c : j["children"]) {
            PrefabNode child;
            child.file = n.file;
            // The child starts with its parent's path, and Expand appends the child's own name:
            // "Root" becomes "Root/Arm".
            child.path = n.path;
            if (!Prefab::Expand(c, n.file, scope, scopeCount, child, error)) return false;
            n.children.push_back(std::move(child));
        }
    }
    return true;
}

// On entry out.path holds the parent's path; on success out is the nested template's root with the
// use site's changes applied.
bool ExpandNested(const Json& j, const std::string& file, int scope, int& scopeCount, PrefabNode& out,
                  std::string& error) {
    if (!j["prefab"].is_string()) {
        error = Where(file, out.path) + ", field 'prefab': expected a template path";
        return false;
    }
    std::string path = j["prefab"].get<std::string>();
    std::string nestedFile = Resources::FindFile(path, {".json"});
    if (nestedFile.empty()) {
        error = Where(file, out.path) + fmt::format(", field 'prefab': no template at '{}'", path);
        return false;
    }
    // Only nested uses are pushed, not the outermost file, so a cycle through that file is found
    // one round later. If A uses B and B uses A, the stack grows to B, A before B is met again,
    // and the message shows B -> A -> B.
    if (std::find(tExpandStack.begin(), tExpandStack.end(), path) != tExpandStack.end()) {
        std::string chain;
        for (const auto& p : tExpandStack)
            chain += p + " -> ";
        error = fmt::format("{}: template cycle {}{}", file, chain, path);
        return false;
    }
    std::string parseError;
    const Json* nestedJson = ReadJsonFileCached(nestedFile, &parseError);
    if (!nestedJson) {
        error = nestedFile + ": " + parseError;
        return false;
    }
    // Each use takes a fresh number, even of a template already used, so references inside two
    // copies stay within their own copy. With the count starting at 1, the first nested use gets
    // scope 1 and a use inside that one gets 2.
    int nestedScope = scopeCount++;
    tExpandStack.push_back(path);
    std::string parentPath = out.path;
    // Starting from an empty node also clears the path, so paths inside the nested template begin
    // at its own root. The parent's path was saved above for the use site.
    out = PrefabNode{};
    bool ok = Prefab::Expand(*nestedJson, nestedFile, nestedScope, scopeCount, out, error);
    // Popped before the result is tested, so a failed expansion leaves no stale entry to be taken
    // for a cycle by the next one.
    tExpandStack.pop_back();
    if (!ok) return false;
    out.isScopeRoot = true;
    // The use site may rename, move, toggle, add components and children, and override fields.
    PrefabNode site;
    // The use site is read into a node of its own, with the outer file and scope. Its defaults
    // then cannot overwrite template values: below, only keys actually present are copied.
    site.file = file;
    site.path = parentPath;
    if (!ReadNodeProperties(j, site, scope, scopeCount, error)) return false;
    if (j.contains("name")) out.name = site.name;
    if (j.contains("tag")) out.tag = site.tag;
    if (j.contains("layer")) out.layer = site.layer;
    if (j.contains("active")) out.active = site.active;
    // The transform is replaced as a whole. A use site that gives only a position also gets
    // identity rotation and a scale of one, whatever the template had.
    if (j.contains("transform")) {
        out.position = site.position;
        out.rotation = site.rotation;
        out.scale = site.scale;
    }
    // Additions go after the template's own entries and before the overrides are applied, so an
    // override can reach them too. If both have a component of one type, the override still finds
    // the template's first.
    for (auto& c : site.components)
        out.components.push_back(std::move(c));
    for (auto& c : site.children)
        out.children.push_back(std::move(c));
    std::string at = parentPath.empty() ? out.name : parentPath + "/" + out.name;
    if (j.contains("overrides") && !ApplyOverrides(j["overrides"], out, file, at, scope, error)) return false;
    return true;
}

} // namespace

// Takes the parent's path in out.path and leaves the object's own path there. Returns false with
// error set at the first mistake, when out may be partly filled.
bool Prefab::Expand(const Json& j, const std::string& file, int scope, int& scopeCount, PrefabNode& out,
                    std::string& error) {
    out.file = file;
    // Lives until this call returns, so objects expanded further down count as deeper. A nested
    // template counts twice, once for the use site and once for the template's root, although the
    // two become a single object.
    BudgetScope budget(file);
    if (!budget.Check(Where(file, out.path), error)) return false;
    if (!j.is_object()) {
        error = Where(file, out.path) + ": expected an object description";
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        if (!kNodeKeys.count(key)) {
            error = Where(file, out.path) + fmt::format(": unknown key '{}'", key);
            return false;
        }
    }
    if (j.contains("prefab")) return ExpandNested(j, file, scope, scopeCount, out, error);
    if (j.contains("overrides")) {
        error = Where(file, out.path) + ": 'overrides' needs a 'prefab'";
        return false;
    }
    out.scope = scope;
    std::string parentPath = out.path;
    // The name is needed early because the path, used in every later message and by the children,
    // is built from it. A name of the wrong type is skipped here and reported by
    // ReadNodeProperties.
    if (j.contains("name") && j["name"].is_string()) out.name = j["name"].get<std::string>();
    out.path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
    if (!ReadNodeProperties(j, out, scope, scopeCount, error)) return false;
    return true;
}

namespace {

// Fills in each field's info and, where the value allows it, its ready-made setter, then gathers
// the checks to run on built instances.
bool CompileComponent(PrefabComponent& pc, const PrefabNode& n, std::string& error) {
    LoadContext ctx;
    ctx.file = n.file;
    ctx.object = n.path;
    const TypeRegistry& registry = TypeRegistry::Get();
    for (PrefabField& f : pc.fields) {
        ctx.field = f.name;
        f.info = pc.info->FindField(f.name);
        // A failure recorded here makes the next condition stop at ctx.Failed(), before the null
        // info would be dereferenced.
        if (!f.info) ctx.Fail(fmt::format("{} has no field '{}'", pc.info->name, f.name));
        if (ctx.Failed() || !registry.CompileField(*f.info, f.value, f.set, ctx)) {
            error = ctx.error;
            return false;
        }
    }
    pc.checks.clear();
    for (const TypeInfo* t = pc.info; t; t = t->Base()) {
        for (const FieldInfo& f : t->fields) {
            if (!f.required) continue;
            // Fields that came from an override count as given, because overrides were merged into
            // this list during expansion.
            auto given = std::find_if(pc.fields.begin(), pc.fields.end(),
                                      [&f](const PrefabField& pf) { return pf.name == f.name; });
            if (given != pc.fields.end()) continue;
            ctx.field = f.name;
            ctx.Fail(fmt::format("{} needs a value for '{}'", pc.info->name, f.name));
            error = ctx.error;
            return false;
        }
        // The walk goes from the type towards its bases, so inserting at the front reverses it:
        // for C derived from B derived from A, the list ends as A, B, C.
        if (t->check) pc.checks.insert(pc.checks.begin(), t);
    }
    pc.compiled = true;
    return true;
}

} // namespace

// Must run after Expand has finished, since overrides change the field lists. Components already
// compiled are skipped, so a repeated call does no work twice.
bool Prefab::Compile(PrefabNode& node, std::string& error) {
    for (PrefabComponent& pc : node.components) {
        if (!pc.compiled && pc.info && !CompileComponent(pc, node, error)) return false;
    }
    for (PrefabNode& child : node.children) {
        if (!Compile(child, error)) return false;
    }
    return true;
}

// Builder ------------------------------------------------------------------------------------

namespace {

// Used for a single build: BuildNode for every root first, then ApplyFields once. It keeps
// pointers into the PrefabNode tree and to the built components, so both must stay in place until
// ApplyFields returns.
class Builder {
public:
    Builder(int scopeCount, const std::vector<std::unique_ptr<GameObject>>* sceneRoots)
        : mScopes(scopeCount, nullptr), mSceneRoots(sceneRoots) {}

    std::unique_ptr<GameObject> BuildNode(const PrefabNode& n) {
        auto go = std::make_unique<GameObject>(n.name);
        go->tag = n.tag;
        go->layer = n.layer;
        go->SetActive(n.active);
        go->transform()->SetLocalPosition(n.position);
        go->transform()->SetLocalRotation(n.rotation);
        go->transform()->SetLocalScale(n.scale);
        // Remembers the object that references of this scope start from. A scope with no marked
        // root keeps a null entry, which sends Resolve to the scene roots.
        if (n.isScopeRoot && n.scope < static_cast<int>(mScopes.size())) mScopes[n.scope] = go.get();
        for (const PrefabComponent& pc : n.components) {
            Component* c = pc.info ? go->AddComponent(*pc.info) : nullptr;
            // Empty lists count only once compiled, because before that the checks have not been
            // gathered.
            bool nothingToRead = pc.compiled && pc.fields.empty() && pc.checks.empty();
            if (c && !nothingToRead) mPending.push_back({c, pc.info, &pc, &n});
        }
        for (const PrefabNode& child : n.children)
            go->AddChild(BuildNode(child));
        return go;
    }

    bool ApplyFields(std::string& error) {
        LoadContext ctx;
        int scope = 0;
        // The lambda captures scope by reference, so setting the variable before each read
        // redirects lookups without rebuilding the function.
        ctx.resolveRef = [this, &scope](const std::string& path) { return Resolve(scope, path); };
        const TypeRegistry& registry = TypeRegistry::Get();
        const PrefabNode* named = nullptr; // the object ctx names, set only for reads that may fail
        for (const Pending& p : mPending) {
            for (const PrefabField& f : p.desc->fields) {
                if (f.set) {
                    f.set(*p.component);
                    continue;
                }
                // Renaming copies two strings, so it is done only when the object changes, and not
                // at all for fields that have a setter.
                if (named != p.node) Name(ctx, *p.node);
                named = p.node;
                scope = f.scope;
                ctx.field = f.name;
                // Fields that did not go through Compile have no info and are looked up by name
                // instead.
                bool ok = f.info ? registry.ReadField(*f.info, *p.component, f.value, ctx)
                                 : registry.ReadField(*p.info, *p.component, f.name, f.value, ctx);
                if (!ok) {
                    error = ctx.error;
                    return false;
                }
            }
        }
        return CheckComponents(error);
    }

private:
    struct Pending {
        Component* component;
        const TypeInfo* info;
        const PrefabComponent* desc;
        const PrefabNode* node;
    };

    static void Name(LoadContext& ctx, const PrefabNode& n) {
        ctx.file = n.file;
        ctx.object = n.path;
    }

    // Each type's own checks (bases first), once every field of the template is read so checks
    // may look at other components and at references; required fields were checked by Compile.
    bool CheckComponents(std::string& error) const {
        LoadContext ctx;
        for (const Pending& p : mPending) {
            for (const TypeInfo* t : p.desc->checks) {
                Name(ctx, *p.node);
                ctx.field.clear();
                if (!t->check(*p.component, ctx)) {
                    error = ctx.error;
                    return false;
                }
            }
        }
        return true;
    }

    // Finds the object a reference path names, or null. With a scope root, an empty path or "." is
    // that root and anything else is searched below it, with no fallback to the scene when nothing
    // is found.
    GameObject* Resolve(int scope, const std::string& path) const {
        GameObject* base = scope < static_cast<int>(mScopes.size()) ? mScopes[scope] : nullptr;
        if (base) {
            if (path.empty() || path == ".") return base;
            Transform* t = base->transform()->Find(path);
            return t ? t->gameObject() : nullptr;
        }
        if (!mSceneRoots) return nullptr;
        size_t slash = path.find('/');
        // Without a slash, find gives npos and substr takes the whole path, which then has to be a
        // root's name.
        std::string first = path.substr(0, slash);
        for (const auto& root : *mSceneRoots) {
            if (root->name != first) continue;
            if (slash == std::string::npos) return root.get();
            Transform* t = root->transform()->Find(path.substr(slash + 1));
            // Roots may share a name, so a miss moves on to the next one: "Level/Door" finds Door
            // under a second Level if the first has none.
            if (t) return t->gameObject();
        }
        return nullptr;
    }

    std::vector<GameObject*> mScopes;
    const std::vector<std::unique_ptr<GameObject>>* mSceneRoots;
    std::vector<Pending> mPending;
};

// Loads in progress, so a template that refers to itself as an asset gets the one being loaded.
std::map<std::string, std::shared_ptr<Prefab>>& InProgress() {
    static std::map<std::string, std::shared_ptr<Prefab>> m;
    return m;
}

// The constant exists for its initialiser, which registers the loader during static
// initialisation.
[[maybe_unused]] const bool kPrefabLoader = [] {
    Resources::RegisterLoader(std::type_index(typeid(Prefab)), {".json"},
                              [](const std::string& file, std::string& error) -> std::shared_ptr<Asset> {
                                  return Prefab::FromFile(file, error);
                              });
    return true;
}();

} // namespace

// References resolve only inside the template, as no scene roots are passed. If a field fails, the
// objects built so far are freed on return.
std::unique_ptr<GameObject> Prefab::Build(std::string& error) const {
    Builder b(scopeCount, nullptr);
    std::unique_ptr<GameObject> go = b.BuildNode(root);
    if (!b.ApplyFields(error)) return nullptr;
    return go;
}

// The roots go into out before any field is read, because Resolve searches that same vector. On
// failure they stay there for the caller to discard. Nodes not compiled beforehand are still read
// by name, but their required fields and type checks are not tested.
bool Prefab::BuildRoots(const std::vector<PrefabNode>& roots, int scopeCount,
                        std::vector<std::unique_ptr<GameObject>>& out, std::string& error) {
    Builder b(scopeCount, &out);
    for (const PrefabNode& n : roots)
        out.push_back(b.BuildNode(n));
    return b.ApplyFields(error);
}

std::shared_ptr<Prefab> Prefab::FromFile(const std::string& file, std::string& error) {
    // A field value may load this same file again while it is being compiled or built; handing
    // back the unfinished template ends that recursion.
    if (auto it = InProgress().find(file); it != InProgress().end()) return it->second;
    std::string parseError;
    auto json = ReadJsonFile(file, &parseError);
    if (!json) {
        error = file + ": " + parseError;
        return nullptr;
    }
    auto prefab = std::make_shared<Prefab>();
    prefab->root.isScopeRoot = true;
    if (!Expand(*json, file, 0, prefab->scopeCount, prefab->root, error)) return nullptr;
    // BuildNode records the root of scope 0 only from this flag, and Expand may have replaced the
    // node's contents, so it is set on the final node.
    prefab->root.isScopeRoot = true;
    InProgress()[file] = prefab;
    // The trial build catches mistakes that show only on real objects, such as a reference that
    // leads nowhere. The trial is never activated and is destroyed on return. The entry is erased
    // whether or not it succeeded.
    std::unique_ptr<GameObject> trial = Compile(prefab->root, error) ? prefab->Build(error) : nullptr;
    InProgress().erase(file);
    return trial ? prefab : nullptr;
}

// Instantiation ------------------------------------------------------------------------------

namespace {

// A null position or rotation keeps the template's own, and a null parent makes the object a root
// of the active scene.
GameObject* Place(const std::shared_ptr<Prefab>& prefab, Transform* parent, const Vector3* position,
                  const Quaternion* rotation) {
    if (!prefab) return nullptr;
    std::string error;
    std::unique_ptr<GameObject> go = prefab->Build(error);
    if (!go) {
        Engine::Get().ReportFatal(error);
        return nullptr;
    }
    // Ownership moves into the parent or the scene below, so a plain pointer is kept for the steps
    // after that.
    GameObject* raw = go.get();
    if (position) raw->transform()->SetLocalPosition(*position);
    if (rotation) raw->transform()->SetLocalRotation(*rotation);
    if (parent) {
        parent->gameObject()->AddChild(std::move(go));
    } else {
        Engine::Get().ActiveScene().AddRoot(std::move(go));
    }
    // Comes last so that activation sees the final pose and parent. An object that is inactive in
    // its hierarchy is returned without being activated.
    if (raw->activeInHierarchy()) raw->Activate();
    return raw;
}

} // namespace

GameObject* Object::Instantiate(const std::shared_ptr<Prefab>& prefab) {
    return Place(prefab, nullptr, nullptr, nullptr);
}

GameObject* Object::Instantiate(const std::shared_ptr<Prefab>& prefab, const Vector3& position,
                                const Quaternion& rotation) {
    return Place(prefab, nullptr, &position, &rotation);
}

GameObject* Object::Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent) {
    return Place(prefab, parent, nullptr, nullptr);
}
