/*
 * Checks textures built from encoded image bytes: the size is known at once, the pixels are
 * decoded on first request, and failures are reported under the given file name. Both tests encode
 * a small PNG in memory, so no image on disk is needed. The good one is compared byte for byte
 * with its source pixels; the broken ones fail either on creation or at the first pixel request.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "support/TestEngine.h"

namespace {

// A 3 x 2 PNG whose pixel i is (i, 2i, 3i, 255).
std::vector<uint8_t> Png(std::vector<uint8_t>& rgba) {
    rgba.clear();
    // No value exceeds 15, so the casts lose nothing: pixel 5 is (5, 10, 15, 255).
    for (uint8_t i = 0; i < 6; ++i)
        rgba.insert(rgba.end(), {i, static_cast<uint8_t>(2 * i), static_cast<uint8_t>(3 * i), 255});
    std::vector<uint8_t> out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            // Appending keeps the result right however many pieces the encoder delivers.
            auto* o = static_cast<std::vector<uint8_t>*>(context);
            o->insert(o->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &out, 3, 2, 4, rgba.data(), 3 * 4);
    return out;
}

} // namespace

class TextureTest : public EngineTest {};

TEST_F(TextureTest, EncodedImagesKnowTheirSizeAndDecodeOnFirstUse) {
    std::vector<uint8_t> rgba;
    const std::vector<uint8_t> png = Png(rgba);
    std::string error;
    auto t = Texture::FromEncoded(png, "good.png", error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->width, 3);
    EXPECT_EQ(t->height, 2);
    EXPECT_FALSE(t->decoded());
    EXPECT_EQ(t->Pixels(), rgba);
    EXPECT_TRUE(t->decoded());
}

TEST_F(TextureTest, BrokenImagesAreReportedByFile) {
    std::vector<uint8_t> rgba;
    const std::vector<uint8_t> png = Png(rgba);
    // The signature and the size chunk, without the image data.
    const std::vector<uint8_t> headerOnly(png.begin(), png.begin() + 33);
    std::string error;
    EXPECT_FALSE(Texture::FromEncoded({'n', 'o', 'p', 'e'}, "text.png", error));
    EXPECT_NE(error.find("text.png"), std::string::npos) << error;
    EXPECT_FALSE(Texture::FromEncoded({}, "empty.png", error));

    // The 33 bytes are the 8-byte signature and the 25-byte size chunk (4 length, 4 type, 13 data,
    // 4 checksum): enough for the width, without a single pixel.
    auto cut = Texture::FromEncoded(headerOnly, "cut.png", error);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width, 3);
    EXPECT_TRUE(cut->Pixels().empty()); // drawn as a plain quad, never read past the data
    EXPECT_TRUE(Logged("cut.png: the image data cannot be decoded"));
}
