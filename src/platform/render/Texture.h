#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"

// An RGBA8 image kept on the CPU; the renderer uploads it (again whenever `version` changes).
// PNG files under the resources folder load as textures ("Textures/Icons/SkinIcons/Leg_03"):
// loading reads the file and its size, and the pixels are decoded the first time they are
// asked for, so images that are never drawn cost no decoding. Main thread only.
class Texture : public Asset {
public:
    int width = 0;
    int height = 0;
    uint32_t version = 1; // bump after changing pixels
    bool filterLinear = true;

    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
    // An encoded image (PNG...) whose header gives its size; null with `error` when it gives none.
    static std::shared_ptr<Texture> FromEncoded(std::vector<uint8_t> encoded, const std::string& file,
                                                std::string& error);
    static std::shared_ptr<Texture> White();

    // width * height * 4 bytes, rows from the top; empty when the image data cannot be decoded.
    const std::vector<uint8_t>& Pixels();
    // The pixels to change in place; call MarkChanged afterwards.
    std::vector<uint8_t>& MutablePixels();
    bool decoded() const { return mEncoded.empty(); }
    void MarkChanged() { ++version; }

private:
    void Decode();

    std::vector<uint8_t> mPixels;
    std::vector<uint8_t> mEncoded; // the file's bytes until decoded
    std::string mFile;
};
