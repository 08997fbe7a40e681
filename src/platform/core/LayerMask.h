#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

// Layer names and masks (a bit per layer, 32 layers). Data files name layers; the physics
// layers of the game are part of the table, with the interface layer "UI" at 5.
class LayerMask {
public:
    static int NameToLayer(const std::string& name); // -1 when unknown
    static std::string LayerToName(int layer);
    static uint32_t GetMask(std::initializer_list<const char*> names);
    static constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
    static constexpr uint32_t Everything = 0xffffffffu;
};
