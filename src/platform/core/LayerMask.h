#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

// Layer names and masks (a bit per layer, 32 layers). The engine's own layers are built in, with
// the interface layer "UI" at 5; the game's layers and the roles some of them play (the walkable
// and blocking layers of navigation) come from "Layers.json" in the resources folder, or from the
// game's own resources when a folder (a test fixture) has none.
class LayerMask {
public:
    static int NameToLayer(const std::string& name); // -1 when unknown
    static std::string LayerToName(int layer);
    static uint32_t GetMask(std::initializer_list<const char*> names);
    // The layer playing a role in "Layers.json" ("navigation.walkable"); -1 when none.
    static int RoleLayer(const std::string& role);
    static constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
    static constexpr uint32_t Everything = 0xffffffffu;
};
