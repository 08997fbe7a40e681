#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Texture.h"

// One glyph rasterised into the font's atlas at one pixel size. Offsets are from the pen
// position on the baseline to the bitmap's top-left corner, y growing downwards, in pixels.
struct Glyph {
    bool drawn = false; // false for blanks and for glyphs the atlas had no room for
    int atlasX = 0, atlasY = 0, width = 0, height = 0;
    float xOffset = 0, yOffset = 0;
    float advance = 0;
};

// A TrueType face (a .ttf, or one face of a .ttc collection) and the glyph atlas its text is
// drawn from. Glyphs are rasterised on first use per code point, pixel size and weight, and
// packed into the atlas texture, which grows (and bumps its version) as needed. Code points
// the face lacks show the replacement glyph. Main thread only.
class Font {
public:
    // The interface font, Chinese, Japanese and Latin in one face. Null when its file is
    // missing or does not load: one warning ("font missing") is logged and text draws nothing.
    static Font* Default();
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static std::unique_ptr<Font> Load(const std::string& path, int faceIndex, std::string& error);
    ~Font();

    const Glyph& GetGlyph(char32_t codepoint, int pixelSize, bool bold);
    bool HasGlyph(char32_t codepoint) const;
    float Ascent(int pixelSize) const;
    float Descent(int pixelSize) const; // negative: below the baseline
    float LineHeight(int pixelSize) const;
    const std::shared_ptr<Texture>& atlas() const { return mAtlas; }

    static constexpr int kMaxPixelSize = 256;
    static constexpr int kAtlasWidth = 1024;
    static constexpr int kMaxAtlasHeight = 4096;

private:
    struct Face;
    struct Shelf {
        int y, height, x;
    };
    Font() = default;
    bool Place(int width, int height, int& x, int& y);
    Glyph Rasterise(char32_t codepoint, int pixelSize, bool bold);

    std::string mData; // the whole font file; the face reads from it
    std::unique_ptr<Face> mFace;
    std::shared_ptr<Texture> mAtlas;
    std::vector<Shelf> mShelves;
    int mNextShelfY = 0;
    bool mFullLogged = false;
    std::unordered_map<uint64_t, Glyph> mGlyphs;
};
