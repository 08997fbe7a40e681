#include "platform/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Json.h"
#include "platform/core/Resources.h"
#include "platform/core/WebPage.h"
#include "platform/ui/Utf8.h"

// FreeType checks every table against the file's bounds, so a damaged or hostile font file
// fails to load instead of reading out of bounds.
struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int pixelSize = 0; // the size the face is set to now

    // The face goes first, because closing the library also frees the faces it still owns.
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    // Scales so ascent minus descent is `px`, as the layout expects.
    bool SetSize(int px) {
        if (px == pixelSize) return true;
        FT_Size_RequestRec req{};
        req.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
        // FreeType takes sizes in 1/64 pixel, so 24 px is requested as 1536.
        req.height = static_cast<FT_Long>(px) * 64;
        if (FT_Request_Size(face, &req) != 0) return false;
        pixelSize = px;
        return true;
    }
    // Font units to pixels at `px`, on the same scale as SetSize.
    float Scale(int px) const {
        // With ascender 900 and descender -300 the span is 1200, so 24 px gives 0.02 pixels per
        // unit: an ascent of 18 and a descent of -6.
        int span = face->ascender - face->descender;
        return span > 0 ? static_cast<float>(px) / static_cast<float>(span) : 0.0f;
    }
};

namespace {

constexpr int kPadding = 1;
constexpr int kInitialAtlasHeight = 256;

// The code point fits in the low 21 bits, the size starts at bit 21 and bold is bit 40, so the
// parts do not overlap for sizes below 2^19. 'A' (65) at 24 px, not bold, is 24 * 2^21 + 65 =
// 50331713.
uint64_t KeyOf(char32_t cp, int px, bool bold) {
    return static_cast<uint64_t>(cp) | (static_cast<uint64_t>(px) << 21) |
           (static_cast<uint64_t>(bold) << 40);
}

// The browser build ships the interface font cut down to the game's own characters (made by
// tools/gen_font_subset.py), which keeps the download small; the desktop reads the whole system
// font.
std::string DefaultPath() {
    if (WebPage::Present()) return Resources::Root() + "/Fonts/Interface.ttf";
    return Font::kDefaultPath;
}

} // namespace

Font::~Font() = default;

Font* Font::Default() {
    static bool tried = false;
    static std::unique_ptr<Font> font;
    if (tried) return font.get();
    tried = true;
    std::string error;
    font = Load(DefaultPath(), 0, error);
    if (!font) Debug::LogWarning("Interface font missing ({}): text will not be drawn", error);
    return font.get();
}

std::unique_ptr<Font> Font::Load(const std::string& path, int faceIndex, std::string& error) {
    std::string readError;
    auto bytes = ReadWholeFile(path, &readError);
    if (!bytes) {
        error = path + ": " + readError + " (install fonts-wqy-microhei)";
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->mData = std::move(*bytes);
    font->mFace = std::make_unique<Face>();
    // The handles are stored in Face as they are opened, so an early return below releases them
    // along with `font`.
    Face& f = *font->mFace;
    if (FT_Init_FreeType(&f.library) != 0) {
        error = "the font library did not start";
        return nullptr;
    }
    // The face reads from mData, which lives (unmoved) as long as the font.
    if (FT_New_Memory_Face(f.library, reinterpret_cast<const FT_Byte*>(font->mData.data()),
                           static_cast<FT_Long>(font->mData.size()), faceIndex, &f.face) != 0 ||
        !FT_IS_SCALABLE(f.face) || f.face->ascender - f.face->descender <= 0) {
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
    return FT_Get_Char_Index(mFace->face, cp) != 0;
}

float Font::Ascent(int px) const {
    return static_cast<float>(mFace->face->ascender) * mFace->Scale(px);
}

float Font::Descent(int px) const {
    return static_cast<float>(mFace->face->descender) * mFace->Scale(px);
}

float Font::LineHeight(int px) const {
    return static_cast<float>(mFace->face->height) * mFace->Scale(px);
}

const Glyph& Font::GetGlyph(char32_t cp, int px, bool bold) {
    // Clamped before the key is built, so out-of-range sizes share the entry of the nearest
    // allowed size.
    px = std::clamp(px, 1, kMaxPixelSize);
    uint64_t key = KeyOf(cp, px, bold);
    auto it = mGlyphs.find(key);
    if (it != mGlyphs.end()) return it->second;
    // A glyph that could not be rendered or placed is cached too, so it is not tried again on each
    // use.
    return mGlyphs.emplace(key, Rasterise(cp, px, bold)).first->second;
}

Glyph Font::Rasterise(char32_t cp, int px, bool bold) {
    FT_Face face = mFace->face;
    FT_UInt index = FT_Get_Char_Index(face, cp);
    // Index 0 means the font lacks the character; the replacement character is tried next, then
    // '?'.
    if (index == 0 && cp > U' ') index = FT_Get_Char_Index(face, Utf8::kReplacement);
    if (index == 0 && cp > U' ') index = FT_Get_Char_Index(face, '?');
    Glyph g;
    if (!mFace->SetSize(px) || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
        return g;
    const FT_GlyphSlot slot = face->glyph;
    // Integer division adds a pixel for every 24 of size: 1 at 20 px, 3 at 48 px. The advance
    // grows by the same amount, so widened glyphs do not run into the next one.
    int embolden = bold ? 1 + px / 24 : 0;
    g.advance = static_cast<float>(slot->advance.x) / 64.0f + static_cast<float>(embolden);
    const FT_Bitmap& bm = slot->bitmap;
    int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    // A space ends here: it has an advance but no pixels, so it takes no atlas room.
    if (w <= 0 || h <= 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) return g;
    // Synthetic bold: widen every stroke to the right by a few pixels.
    int outW = w + embolden;
    int ax = 0, ay = 0;
    if (!Place(outW, h, ax, ay)) return g;
    // Fetched only after Place, which may resize the pixel buffer and leave an earlier pointer
    // dangling.
    uint8_t* dst = mAtlas->MutablePixels().data();
    for (int row = 0; row < h; ++row) {
        const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
        for (int col = 0; col < outW; ++col) {
            unsigned char v = 0;
            // Each output column takes the strongest of the source columns up to `embolden` to its
            // left: with 1, a stroke in column 4 fills columns 4 and 5.
            for (int k = 0; k <= embolden; ++k) {
                int sc = col - k;
                if (sc >= 0 && sc < w) v = std::max(v, src[sc]);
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
    g.xOffset = static_cast<float>(slot->bitmap_left);
    // FreeType counts bitmap_top upwards from the baseline; negated, a top 18 px above it becomes
    // -18.
    g.yOffset = static_cast<float>(-slot->bitmap_top);
    return g;
}

// Shelf packing: a glyph goes on the first shelf of about its height with room left, else on
// a new shelf; the atlas doubles its height when no shelf fits, up to its maximum.
bool Font::Place(int width, int height, int& x, int& y) {
    int w = width + kPadding, h = height + kPadding;
    for (Shelf& s : mShelves) {
        // The height limit keeps small glyphs from wasting tall shelves: for h = 20, shelves of 20
        // to 27 are accepted.
        if (s.height >= h && s.height <= h + h / 4 + 2 && s.x + w <= kAtlasWidth) {
            x = s.x;
            y = s.y;
            s.x += w;
            return true;
        }
    }
    // No shelf could ever hold this width, so it fails before the atlas is grown for nothing.
    if (w > kAtlasWidth) return false;
    while (mNextShelfY + h > mAtlas->height) {
        if (mAtlas->height * 2 > kMaxAtlasHeight) {
            if (!mFullLogged) Debug::LogWarning("Font atlas is full: some glyphs are not drawn");
            mFullLogged = true;
            return false;
        }
        std::vector<uint8_t>& px = mAtlas->MutablePixels();
        size_t oldSize = px.size();
        // Rows are appended at the end, so existing pixels keep their place; the new ones are
        // transparent white like the rest.
        px.resize(oldSize * 2, 0);
        for (size_t i = oldSize; i < px.size(); i += 4) {
            px[i] = px[i + 1] = px[i + 2] = 255;
        }
        mAtlas->height *= 2;
        mAtlas->MarkChanged();
    }
    // The new shelf starts with its first glyph already counted, so the next one goes at x = w.
    mShelves.push_back({mNextShelfY, h, w});
    x = 0;
    y = mNextShelfY;
    mNextShelfY += h;
    return true;
}
