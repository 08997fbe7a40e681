#include "platform/ui/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/core/Debug.h"
#include "platform/ui/Utf8.h"

struct Font::Face {
    stbtt_fontinfo info;
};

namespace {

constexpr int kPadding = 1;
constexpr int kInitialAtlasHeight = 256;

uint64_t KeyOf(char32_t cp, int px, bool bold) {
    return static_cast<uint64_t>(cp) | (static_cast<uint64_t>(px) << 21) |
           (static_cast<uint64_t>(bold) << 40);
}

} // namespace

Font::~Font() = default;

Font* Font::Default() {
    static bool tried = false;
    static std::unique_ptr<Font> font;
    if (tried) return font.get();
    tried = true;
    std::string error;
    font = Load(kDefaultPath, 0, error);
    if (!font) Debug::LogError("Interface font missing ({}): text will not be drawn", error);
    return font.get();
}

std::unique_ptr<Font> Font::Load(const std::string& path, int faceIndex, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read (install fonts-wqy-microhei)";
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->mData.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    int offset = stbtt_GetFontOffsetForIndex(font->mData.data(), faceIndex);
    font->mFace = std::make_unique<Face>();
    if (offset < 0 || !stbtt_InitFont(&font->mFace->info, font->mData.data(), offset)) {
        error = path + ": not a readable TrueType font";
        return nullptr;
    }
    std::vector<uint8_t> px(static_cast<size_t>(kAtlasWidth) * kInitialAtlasHeight * 4, 0);
    for (size_t i = 0; i < px.size(); i += 4)
        px[i] = px[i + 1] = px[i + 2] = 255;
    font->mAtlas = Texture::FromPixels(kAtlasWidth, kInitialAtlasHeight, std::move(px));
    font->mAtlas->path = "FontAtlas";
    return font;
}

bool Font::HasGlyph(char32_t cp) const {
    return stbtt_FindGlyphIndex(&mFace->info, static_cast<int>(cp)) != 0;
}

float Font::Ascent(int px) const {
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&mFace->info, &a, &d, &g);
    return a * stbtt_ScaleForPixelHeight(&mFace->info, static_cast<float>(px));
}

float Font::Descent(int px) const {
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&mFace->info, &a, &d, &g);
    return d * stbtt_ScaleForPixelHeight(&mFace->info, static_cast<float>(px));
}

float Font::LineHeight(int px) const {
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&mFace->info, &a, &d, &g);
    return (a - d + g) * stbtt_ScaleForPixelHeight(&mFace->info, static_cast<float>(px));
}

const Glyph& Font::GetGlyph(char32_t cp, int px, bool bold) {
    px = std::clamp(px, 1, kMaxPixelSize);
    uint64_t key = KeyOf(cp, px, bold);
    auto it = mGlyphs.find(key);
    if (it != mGlyphs.end()) return it->second;
    return mGlyphs.emplace(key, Rasterise(cp, px, bold)).first->second;
}

Glyph Font::Rasterise(char32_t cp, int px, bool bold) {
    const stbtt_fontinfo* info = &mFace->info;
    int index = stbtt_FindGlyphIndex(info, static_cast<int>(cp));
    if (index == 0 && cp > U' ') index = stbtt_FindGlyphIndex(info, static_cast<int>(Utf8::kReplacement));
    if (index == 0 && cp > U' ') index = stbtt_FindGlyphIndex(info, '?');
    float scale = stbtt_ScaleForPixelHeight(info, static_cast<float>(px));
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(info, index, &advance, &lsb);
    Glyph g;
    int embolden = bold ? 1 + px / 24 : 0;
    g.advance = advance * scale + static_cast<float>(embolden);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(info, index, scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return g;
    std::vector<unsigned char> bitmap(static_cast<size_t>(w) * h);
    stbtt_MakeGlyphBitmap(info, bitmap.data(), w, h, w, scale, scale, index);
    // Synthetic bold: widen every stroke to the right by a few pixels.
    int outW = w + embolden;
    int ax = 0, ay = 0;
    if (!Place(outW, h, ax, ay)) return g;
    uint8_t* dst = mAtlas->pixels.data();
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < outW; ++col) {
            unsigned char v = 0;
            for (int k = 0; k <= embolden; ++k) {
                int sc = col - k;
                if (sc >= 0 && sc < w) v = std::max(v, bitmap[static_cast<size_t>(row) * w + sc]);
            }
            dst[(static_cast<size_t>(ay + row) * mAtlas->width + ax + col) * 4 + 3] = v;
        }
    }
    mAtlas->MarkChanged();
    g.drawn = true;
    g.atlasX = ax;
    g.atlasY = ay;
    g.width = outW;
    g.height = h;
    g.xOffset = static_cast<float>(x0);
    g.yOffset = static_cast<float>(y0);
    return g;
}

// Shelf packing: a glyph goes on the first shelf of about its height with room left, else on
// a new shelf; the atlas doubles its height when no shelf fits, up to its maximum.
bool Font::Place(int width, int height, int& x, int& y) {
    int w = width + kPadding, h = height + kPadding;
    for (Shelf& s : mShelves) {
        if (s.height >= h && s.height <= h + h / 4 + 2 && s.x + w <= kAtlasWidth) {
            x = s.x;
            y = s.y;
            s.x += w;
            return true;
        }
    }
    if (w > kAtlasWidth) return false;
    while (mNextShelfY + h > mAtlas->height) {
        if (mAtlas->height * 2 > kMaxAtlasHeight) {
            if (!mFullLogged) Debug::LogWarning("Font atlas is full: some glyphs are not drawn");
            mFullLogged = true;
            return false;
        }
        size_t oldSize = mAtlas->pixels.size();
        mAtlas->pixels.resize(oldSize * 2, 0);
        for (size_t i = oldSize; i < mAtlas->pixels.size(); i += 4) {
            mAtlas->pixels[i] = mAtlas->pixels[i + 1] = mAtlas->pixels[i + 2] = 255;
        }
        mAtlas->height *= 2;
        mAtlas->MarkChanged();
    }
    mShelves.push_back({mNextShelfY, h, w});
    x = 0;
    y = mNextShelfY;
    mNextShelfY += h;
    return true;
}
