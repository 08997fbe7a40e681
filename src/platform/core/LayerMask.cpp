/*
 * Answers layer name, number, mask and role queries from one table built on first use. Each query
 * goes through Table(), which starts from the engine's layers, adds those of Layers.json and keeps
 * the result until the resources root changes. Roles map to layer names, so a role lookup ends in
 * a name lookup.
 */
#include "platform/core/LayerMask.h"

#include <filesystem>
#include <map>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/Json.h"
#include "platform/core/Resources.h"

#ifndef KL_RESOURCE_DIR
#define KL_RESOURCE_DIR "resources"
#endif

namespace {

const std::pair<const char*, int> kEngineLayers[] = {
    {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5},
};

struct LayerTable {
    std::string root; // the resources folder the table was read for
    std::map<std::string, int> layers;
    std::map<std::string, std::string> roles;
};

void ReadTable(const std::string& file, LayerTable& t) {
    std::string error;
    auto doc = ReadJsonFile(file, &error);
    if (!doc || !doc->is_object()) {
        Debug::LogWarning("{}: {}; only the engine's layers are known", file,
                          doc ? "expected an object" : error);
        return;
    }
    if (auto it = doc->find("layers"); it != doc->end() && it->is_object()) {
        for (const auto& [name, value] : it->items()) {
            // The range is checked at 64 bits before narrowing, or 4294967301 could wrap to 5 and
            // pass. An entry may reuse an engine layer's name and replaces its number.
            if (value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() < 32) {
                t.layers[name] = value.get<int>();
            } else {
                Debug::LogWarning("{}, layer '{}': expected a layer number from 0 to 31", file, name);
            }
        }
    }
    for (const char* group : {"navigation"}) {
        auto it = doc->find(group);
        if (it == doc->end() || !it->is_object()) continue;
        for (const auto& [role, value] : it->items()) {
            if (value.is_string()) t.roles[std::string(group) + "." + role] = value.get<std::string>();
        }
    }
}

const LayerTable& Table() {
    static LayerTable t;
    const std::string root = Resources::Root();
    // The engine's layers are always added, so an empty map means nothing was read yet. A root
    // change refills the table in place, which invalidates references into the old one.
    if (!t.layers.empty() && t.root == root) return t;
    t = LayerTable{root, {}, {}};
    for (const auto& [n, l] : kEngineLayers)
        t.layers[n] = l;
    std::error_code ec;
    std::string file = root + "/Layers.json";
    if (!std::filesystem::exists(file, ec)) file = KL_RESOURCE_DIR "/Layers.json";
    ReadTable(file, t);
    return t;
}

} // namespace

int LayerMask::NameToLayer(const std::string& name) {
    const auto& layers = Table().layers;
    auto it = layers.find(name);
    return it == layers.end() ? -1 : it->second;
}

std::string LayerMask::LayerToName(int layer) {
    for (const auto& [n, l] : Table().layers) {
        // The map is ordered by name, so of two names sharing a number the alphabetically first is
        // returned.
        if (layer == l) return n;
    }
    return {};
}

uint32_t LayerMask::GetMask(std::initializer_list<const char*> names) {
    uint32_t m = 0;
    // An unknown name gives -1, whose Bit is 0, so it adds nothing; layers 4 and 5 give 16 | 32 =
    // 48.
    for (const char* n : names)
        m |= Bit(NameToLayer(n));
    return m;
}

int LayerMask::RoleLayer(const std::string& role) {
    const auto& roles = Table().roles;
    auto it = roles.find(role);
    return it == roles.end() ? -1 : NameToLayer(it->second);
}
