#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"

// An RGBA8 image kept on the CPU; the renderer uploads it (again whenever `version` changes).
// PNG files under the resources folder load as textures ("Textures/Icons/SkinIcons/Leg_03").
class Texture : public Asset {
public:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height * 4, rows from the top
    uint32_t version = 1;        // bump after changing pixels
    bool filterLinear = true;

    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
    static std::shared_ptr<Texture> White();
    void MarkChanged() { ++version; }
};
