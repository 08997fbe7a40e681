#include "platform/render/Texture.h"

#include <stb/stb_image.h>

#include "platform/core/Resources.h"

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    auto t = std::make_shared<Texture>();
    t->width = width;
    t->height = height;
    t->pixels = std::move(rgba);
    return t;
}

std::shared_ptr<Texture> Texture::White() {
    static std::shared_ptr<Texture> white = FromPixels(1, 1, {255, 255, 255, 255});
    return white;
}

namespace {

[[maybe_unused]] const bool kTextureLoader = [] {
    Resources::RegisterLoader(std::type_index(typeid(Texture)), {".png"},
                              [](const std::string& file, std::string& error) -> std::shared_ptr<Asset> {
                                  int w = 0, h = 0, n = 0;
                                  unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4);
                                  if (!data) {
                                      error = file + ": not a readable image";
                                      return nullptr;
                                  }
                                  std::vector<uint8_t> px(data, data + static_cast<size_t>(w) * h * 4);
                                  stbi_image_free(data);
                                  return Texture::FromPixels(w, h, std::move(px));
                              });
    return true;
}();

} // namespace
