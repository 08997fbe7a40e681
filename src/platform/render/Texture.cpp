/*
 * Makes textures from raw pixels or from encoded bytes, and decodes the latter on demand.
 * FromEncoded reads just the header and keeps the bytes; the first Pixels or MutablePixels call
 * has Decode replace them with RGBA. An empty mEncoded marks a texture as decoded, so one made
 * from raw pixels never reaches Decode.
 */
#include "platform/render/Texture.h"

#include <stb/stb_image.h>

#include <fstream>
#include <iterator>

#include "platform/core/Debug.h"
#include "platform/core/Resources.h"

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
    if (encoded.empty() ||
        !stbi_info_from_memory(encoded.data(), static_cast<int>(encoded.size()), &w, &h, &n) || w <= 0 ||
        h <= 0) {
        error = file + ": not a readable image";
        return nullptr;
    }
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
    // The 4 passed below makes stb_image deliver four channels whatever the file holds; `n`
    // receives the file's own count.
    int w = 0, h = 0, n = 0;
    unsigned char* data =
        stbi_load_from_memory(mEncoded.data(), static_cast<int>(mEncoded.size()), &w, &h, &n, 4);
    // Dropped before the result is checked: after a failure decoded() is true as well, so the
    // error is logged once and the pixels stay empty.
    mEncoded.clear();
    mEncoded.shrink_to_fit();
    if (!data || w != width || h != height) {
        Debug::LogError("{}: the image data cannot be decoded", mFile);
        if (data) stbi_image_free(data);
        return;
    }
    // Copied because stb_image owns `data`; a 2 x 3 image takes 24 bytes.
    mPixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
}

namespace {

[[maybe_unused]] const bool kTextureLoader = [] {
    Resources::RegisterLoader(std::type_index(typeid(Texture)), {".png"},
                              [](const std::string& file, std::string& error) -> std::shared_ptr<Asset> {
                                  std::ifstream in(file, std::ios::binary);
                                  // A file that cannot be opened gives no bytes, which FromEncoded
                                  // reports as an error.
                                  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                                             std::istreambuf_iterator<char>());
                                  return Texture::FromEncoded(std::move(bytes), file, error);
                              });
    return true;
}();

} // namespace
