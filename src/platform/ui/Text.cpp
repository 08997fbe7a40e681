#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/ui/Font.h"
#include "platform/ui/LineBreak.h"
#include "platform/ui/RectTransform.h"

KL_REGISTER(Text, Graphic) {
    t.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Range(1, 500)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText)
        .Field("bold", &Text::bold)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing)
        .Range(0, 10)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth)
        .Range(0, 20);
}

// Adds no fields of its own: the class differs from Text only in its constructor turning richText
// on.
KL_REGISTER(RichText, Text) {}

namespace {

// A half-open range [begin, end) of character indices without trailing blanks, its advance width
// in pixels and the largest pixel size on it, which sets the line's height.
struct Line {
    size_t begin, end;
    float width;
    int pixelSize;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Rounds to whole pixels, so size 24 at scale 1.5 gives 36; the floor of 1 keeps tiny scales from
// asking the font for size 0.
int PixelSize(const StyledChar& c, float scale) {
    return std::max(1, static_cast<int>(std::lround(c.size * scale)));
}

// Scratch for the line-break pass, kept between calls (main thread).
std::vector<char32_t>& CodepointScratch() {
    static std::vector<char32_t> codepoints;
    return codepoints;
}
std::vector<uint8_t>& BreakScratch() {
    static std::vector<uint8_t> breaks;
    return breaks;
}

// How a label may break its lines, from the most to the least careful.
enum class Breaking {
    WholeWords, // between words only: no break inside a Latin or katakana word, nor between ideographs
    Rules,      // every opportunity of the line-breaking rules, katakana words still whole
};

// Where lines may start, by the line-breaking rules (the katakana of one loanword held together).
void FindBreaks(const std::vector<StyledChar>& chars, Breaking breaking, std::vector<uint8_t>& out) {
    std::vector<char32_t>& cps = CodepointScratch();
    cps.resize(chars.size());
    for (size_t i = 0; i < chars.size(); ++i)
        cps[i] = chars[i].codepoint;
    const auto words =
        breaking == Breaking::WholeWords ? line_break::Words::KeepAll : line_break::Words::Normal;
    line_break::Opportunities(cps.data(), cps.size(), words, out);
    for (size_t i = 1; i < cps.size(); ++i) {
        if (line_break::IsKatakana(cps[i - 1]) && line_break::IsKatakana(cps[i])) out[i] = line_break::kNone;
    }
}

// Splits the characters into lines that fit `limit` pixels (no limit when negative), starting
// lines only where `breaks` allows; true when a line had to be cut elsewhere (a word wider than
// the limit). Advances are taken at `scale` and multiplied by `widthScale`.
bool BreakLines(Font& font, const std::vector<StyledChar>& chars, float scale, float limit, int basePixels,
                const std::vector<uint8_t>& breaks, std::vector<Line>& lines, float widthScale = 1) {
    lines.clear();
    auto advance = [&](size_t i) {
        return font.GetGlyph(chars[i].codepoint, PixelSize(chars[i], scale), chars[i].bold).advance *
               widthScale;
    };
    auto finish = [&](size_t begin, size_t end) {
        size_t visibleEnd = end;
        while (visibleEnd > begin && IsSpace(chars[visibleEnd - 1].codepoint))
            --visibleEnd;
        float w = 0;
        int px = 0;
        for (size_t k = begin; k < end; ++k) {
            if (k < visibleEnd) w += advance(k);
            px = std::max(px, PixelSize(chars[k], scale));
        }
        lines.push_back({begin, visibleEnd, w, px ? px : basePixels});
    };
    bool cut = false;
    size_t start = 0;
    size_t breakAt = 0; // where the next line would start if this one broke; 0: nowhere yet
    float x = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        char32_t c = chars[i].codepoint;
        if (c == U'\n') {
            finish(start, i);
            start = i + 1, breakAt = 0, x = 0;
            continue;
        }
        if (i > start && i < breaks.size() && breaks[i] != line_break::kNone) breakAt = i;
        float a = advance(i);
        if (limit >= 0 && x + a > limit && i > start && !IsSpace(c)) {
            cut = cut || breakAt <= start;
            size_t end = breakAt > start ? breakAt : i;
            finish(start, end);
            start = end;
            while (start < chars.size() && IsSpace(chars[start].codepoint))
                ++start;
            breakAt = 0, x = 0;
            i = start - 1; // lay the rest out again from the new line's start
            continue;
        }
        x += a;
    }
    finish(start, chars.size());
    return cut;
}

// The smallest a label shrinks to, against its font size, before it breaks a word.
constexpr float kMinShrink = 0.6f;
constexpr float kShrinkStep = 0.05f;
// Room kept in the measure for the rounding of glyph advances at the smaller size.
constexpr float kFitMargin = 0.97f;

// The largest size (a factor of the font size, down to kMinShrink) at which the text fits its
// box breaking as carefully as it can: between words only, then by the rules; the words kept
// whole and, with more than one line, the lines inside the box's height. At the smallest size
// by the rules when nothing fits (a word still cut where it must be).
float FitShrink(Font& font, const std::vector<StyledChar>& chars, float scale, const Rect& box,
                int basePixels, float lineSpacing, std::vector<uint8_t>& breaks, std::vector<Line>& lines) {
    for (Breaking b : {Breaking::WholeWords, Breaking::Rules}) {
        FindBreaks(chars, b, breaks);
        for (float f = 1.0f; f >= kMinShrink - 1e-4f; f -= kShrinkStep) {
            if (BreakLines(font, chars, scale, box.width * kFitMargin, basePixels, breaks, lines, f))
                continue;
            if (lines.size() <= 1) return f;
            float height = 0;
            for (const Line& l : lines)
                height += font.LineHeight(l.pixelSize) * lineSpacing * f;
            if (height <= box.height) return f;
        }
    }
    return kMinShrink;
}

// Scratch for laying out, kept between calls (main thread).
std::vector<StyledChar>& CharScratch() {
    static std::vector<StyledChar> chars;
    return chars;
}
// LayoutInto and preferredWidth share both buffers, so their contents last only until the next of
// these calls.
std::vector<Line>& LineScratch() {
    static std::vector<Line> lines;
    return lines;
}

} // namespace

std::vector<Text::PlacedGlyph> Text::Layout(const Rect& screen, float scale) const {
    std::vector<PlacedGlyph> out;
    LayoutInto(screen, scale, out);
    return out;
}

void Text::LayoutInto(const Rect& screen, float scale, std::vector<PlacedGlyph>& out) const {
    out.clear();
    Font* font = Font::Default();
    if (!font || text.empty()) return;
    std::vector<StyledChar>& chars = CharScratch();
    TextMarkup::ParseInto(text, richText, color, static_cast<float>(fontSize), bold, chars);
    std::vector<Line>& lines = LineScratch();
    std::vector<uint8_t>& breaks = BreakScratch();
    if (wrap) {
        const int fullPixels = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
        const float shrink = FitShrink(*font, chars, scale, screen, fullPixels, lineSpacing, breaks, lines);
        scale *= shrink;
    } else {
        breaks.clear();
    }
    int basePixels = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    BreakLines(*font, chars, scale, wrap ? screen.width : -1.0f, basePixels, breaks, lines);

    float total = 0;
    for (const Line& l : lines)
        total += font->LineHeight(l.pixelSize) * lineSpacing;
    int a = static_cast<int>(alignment);
    int row = a / 3, column = a % 3;
    float top = row == 0   ? screen.yMax()
                : row == 1 ? screen.yMax() - (screen.height - total) * 0.5f
                           : screen.y + total;

    for (const Line& l : lines) {
        float baseline = top - font->Ascent(l.pixelSize);
        float pen = column == 0   ? screen.x
                    : column == 1 ? screen.x + (screen.width - l.width) * 0.5f
                                  : screen.xMax() - l.width;
        for (size_t i = l.begin; i < l.end; ++i) {
            const StyledChar& c = chars[i];
            const Glyph& g = font->GetGlyph(c.codepoint, PixelSize(c, scale), c.bold);
            if (g.drawn) {
                float left = std::round(pen + g.xOffset), upper = std::round(baseline - g.yOffset);
                Rect quad{left, upper - static_cast<float>(g.height), static_cast<float>(g.width),
                          static_cast<float>(g.height)};
                out.push_back({c.codepoint, quad, g.atlasX, g.atlasY, g.width, g.height, c.color});
            }
            pen += g.advance;
        }
        top -= font->LineHeight(l.pixelSize) * lineSpacing;
    }
}

float Text::preferredWidth() const {
    Font* font = Font::Default();
    if (!font) return 0;
    std::vector<StyledChar>& chars = CharScratch();
    TextMarkup::ParseInto(text, richText, Color::white(), static_cast<float>(fontSize), bold, chars);
    std::vector<Line>& lines = LineScratch();
    BreakScratch().clear();
    BreakLines(*font, chars, 1.0f, -1.0f, fontSize, BreakScratch(), lines);
    float widest = 0;
    for (const Line& l : lines)
        widest = std::max(widest, l.width);
    return widest;
}

// Tint and outline are absent because they change only the quads, which QuadKey covers. The text
// comes last, so cheaper differences are found before the strings are compared.
bool Text::LaidOutFor(const Rect& screen, float scale, const void* font) const {
    const LayoutKey& k = mLaidOut;
    return mHasLayout && k.font == font && k.fontSize == fontSize && k.alignment == alignment &&
           k.richText == richText && k.bold == bold && k.wrap == wrap && k.lineSpacing == lineSpacing &&
           k.color == color && k.scale == scale && k.screen == screen && k.text == text;
}

void Text::Prepare(const Rect& screen, float scale) {
    const Font* font = Font::Default();
    if (LaidOutFor(screen, scale, font)) return;
    LayoutInto(screen, scale, mPlaced);
    LayoutKey& k = mLaidOut;
    k.text = text; // keeps its buffer when the new text fits
    k.fontSize = fontSize;
    k.alignment = alignment;
    k.richText = richText;
    k.bold = bold;
    k.wrap = wrap;
    k.lineSpacing = lineSpacing;
    k.color = color;
    k.screen = screen;
    k.scale = scale;
    k.font = font;
    mHasLayout = true;
    // Makes the key in mQuadsFor stale, so Populate rebuilds the quads.
    ++mLayouts;
}

void Text::Populate(UiDrawList& list, const Rect&, float scale) {
    Font* font = Font::Default();
    if (!font || mPlaced.empty()) return;
    const auto& atlas = font->atlas();
    // The atlas size is part of the key because texture coordinates are divided by it: a glyph at
    // row 256 is at v 0.5 in an atlas 512 high but at 0.25 in one of 1024.
    QuadKey key{mLayouts, scale, tint, outlineColor, outlineWidth, atlas.get(), atlas->width, atlas->height};
    if (!(key == mQuadsFor)) {
        MakeQuads(scale);
        mQuadsFor = key;
    }
    list.AddQuads(atlas, mQuads);
}

// The quads of the placed glyphs: the outline first (the glyphs in the outline colour, shifted
// around the eight compass points), then the glyphs.
void Text::MakeQuads(float scale) {
    mQuads.clear();
    const auto& atlas = Font::Default()->atlas();
    float iw = 1.0f / static_cast<float>(atlas->width), ih = 1.0f / static_cast<float>(atlas->height);
    const Color& base = tint; // label and tag colours are in the placed glyphs
    auto addGlyphs = [&](float dx, float dy, const Color* flat) {
        for (const PlacedGlyph& p : mPlaced) {
            const Color& g = flat ? *flat : p.color;
            // An outline takes its glyph's alpha as well, so text faded by a colour tag fades
            // together with its edge.
            Color c{g.r * base.r, g.g * base.g, g.b * base.b, g.a * base.a * (flat ? p.color.a : 1.0f)};
            float u0 = p.atlasX * iw, u1 = (p.atlasX + p.atlasWidth) * iw;
            float v0 = p.atlasY * ih, v1 = (p.atlasY + p.atlasHeight) * ih;
            Rect q = p.quad;
            q.x += dx;
            q.y += dy;
            // Corners run lower left, upper left, upper right, lower right. The smaller v0 goes to
            // the upper edge, as atlas rows count downwards while screen y grows upwards.
            mQuads.push_back(Vertex(q.x, q.y, u0, v1, c));
            mQuads.push_back(Vertex(q.x, q.yMax(), u0, v0, c));
            mQuads.push_back(Vertex(q.xMax(), q.yMax(), u1, v0, c));
            mQuads.push_back(Vertex(q.xMax(), q.y, u1, v1, c));
        }
    };
    const float w = outlineWidth * scale;
    if (w > 0) {
        for (int i = 0; i < 8; ++i) {
            // Steps of 45 degrees in radians. With an outline each glyph costs nine quads, or 36
            // vertices.
            const float a = static_cast<float>(i) * 0.785398f;
            addGlyphs(std::cos(a) * w, std::sin(a) * w, &outlineColor);
        }
    }
    addGlyphs(0, 0, nullptr);
}
