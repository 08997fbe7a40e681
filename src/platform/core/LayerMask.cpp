#include "platform/core/LayerMask.h"

#include <utility>

namespace {

const std::pair<const char*, int> kLayers[] = {
    {"Default", 0},      {"TransparentFX", 1},   {"Ignore Raycast", 2},   {"Water", 4},
    {"UI", 5},           {"LAYER_ROLE", 8},      {"LAYER_MAP", 9},        {"LAYER_MAP_UNWALKABLE", 10},
    {"LAYER_WATER", 11}, {"LAYER_KICKABLE", 12}, {"LAYER_TRANSBEAM", 13},
};

} // namespace

int LayerMask::NameToLayer(const std::string& name) {
    for (const auto& [n, l] : kLayers) {
        if (name == n) return l;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    for (const auto& [n, l] : kLayers) {
        if (layer == l) return n;
    }
    return {};
}

uint32_t LayerMask::GetMask(std::initializer_list<const char*> names) {
    uint32_t m = 0;
    for (const char* n : names)
        m |= Bit(NameToLayer(n));
    return m;
}
