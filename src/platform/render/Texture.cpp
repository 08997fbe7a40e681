/*
 * Turns image bytes into RGBA pixels held on the CPU, in two stages. Loading reads the whole file
 * but has stb_image parse only the header, so the size is known while the encoded bytes wait in
 * mEncoded. The first call to Pixels or MutablePixels runs Decode, which fills mPixels and drops
 * the encoded bytes. An empty mEncoded is what marks a texture as decoded, so one built by
 * FromPixels counts as decoded from the start.
 */
#include "platform/render/Texture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "platform/core/Debug.h"
#include "platform/core/Resources.h"

namespace {

// Whether a PNG's chunks run whole to its end chunk; a file cut short still decodes, into rows
// of nothing, so it is worth a word.
bool PngComplete(const std::vector<uint8_t>& pBytes) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (pBytes.size() < 8 || !std::equal(kSignature, kSignature + 8, pBytes.begin()))
        return true; // not a PNG
    size_t at = 8;
    // A chunk is a 4-byte big-endian length, a 4-byte type, the data and a 4-byte checksum, hence
    // 12 bytes besides the data. A first chunk with 13 data bytes moves `at` from 8 to 33.
    while (at + 12 <= pBytes.size()) {
        const uint64_t length = (uint64_t{pBytes[at]} << 24) | (uint64_t{pBytes[at + 1]} << 16) |
                                (uint64_t{pBytes[at + 2]} << 8) | pBytes[at + 3];
        // The loop condition guarantees at + 12 fits, so this subtraction cannot wrap round.
        if (length > pBytes.size() - at - 12) return false;
        if (std::equal(pBytes.begin() + static_cast<long>(at) + 4, pBytes.begin() + static_cast<long>(at) + 8,
                       "IEND"))
            return true;
        at += 12 + length;
    }
    return false;
}

} // namespace

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    auto t = std::make_shared<Texture>();
    t->width = width;
    t->height = height;
    t->mPixels = std::move(rgba);
    return t;
}

std::shared_ptr<Texture> Texture::FromEncoded(std::vector<uint8_t> encoded, const std::string& file,
                                              std::string& error) {
    int w = 0, h = 0, n = 0;
    // A file that could not be opened arrives from LoadPng as no bytes and is turned away here,
    // before stb_image sees it.
    if (encoded.empty() ||
        !stbi_info_from_memory(encoded.data(), static_cast<int>(encoded.size()), &w, &h, &n) || w <= 0 ||
        h <= 0) {
        error = file + ": not a readable image";
        return nullptr;
    }
    if (!PngComplete(encoded)) Debug::LogWarning("{}: the image is cut short; it may show incomplete", file);
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    t->mEncoded = std::move(encoded);
    t->mFile = file;
    return t;
}

std::shared_ptr<Texture> Texture::White() {
    static std::shared_ptr<Texture> white = FromPixels(1, 1, {255, 255, 255, 255});
    return white;
}

const std::vector<uint8_t>& Texture::Pixels() {
    if (!decoded()) Decode();
    return mPixels;
}

std::vector<uint8_t>& Texture::MutablePixels() {
    if (!decoded()) Decode();
    return mPixels;
}

void Texture::Decode() {
    int w = 0, h = 0, n = 0;
    unsigned char* data =
        stbi_load_from_memory(mEncoded.data(), static_cast<int>(mEncoded.size()), &w, &h, &n, 4);
    // Dropped before the result is checked, so a failed decode is logged once and not tried again;
    // later calls just return the empty mPixels.
    mEncoded.clear();
    mEncoded.shrink_to_fit();
    if (!data || w != width || h != height) {
        Debug::LogError("{}: the image data cannot be decoded", mFile);
        if (data) stbi_image_free(data);
        return;
    }
    mPixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
}

namespace {

std::shared_ptr<Asset> LoadPng(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Texture::FromEncoded(std::move(bytes), file, error);
}

// Pictures are media: one that does not read shows as none.
[[maybe_unused]] const bool kTextureLoader = [] {
    Resources::RegisterLoader(std::type_index(typeid(Texture)), {".png"}, LoadPng, true);
    return true;
}();

} // namespace
