#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/EnumTable.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextMarkup.h"

KL_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
        LowerCenter, LowerRight)

// A text label: UTF-8 text in the interface font, laid out in its rectangle with an alignment,
// lines split at '\n'. Unless wrap is off it fits its box: lines break where the Unicode
// line-breaking rules allow, between whole words first, and the font shrinks (to 60% at most)
// before a word is broken or lines spill out of the box's height.
// fontSize is in canvas units. With richText, <b>, <color=#..> and <size=N> tags style parts.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 24;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = false;
    bool bold = false;
    bool wrap = true;
    float lineSpacing = 1;
    // A dark edge around the glyphs, in canvas units (0: none), for labels over the game view.
    Color outlineColor{0.1f, 0.1f, 0.16f, 1};
    float outlineWidth = 0;

    // A character placed on screen: its quad in pixels and its place in the glyph atlas.
    struct PlacedGlyph {
        char32_t codepoint;
        Rect quad;
        int atlasX, atlasY, atlasWidth, atlasHeight;
        Color color;
    };
    // Lays the text out in a screen rectangle (scale: canvas units to pixels). Empty without
    // the interface font.
    std::vector<PlacedGlyph> Layout(const Rect& screen, float scale) const;
    // The width of the widest line without wrapping, in canvas units.
    float preferredWidth() const;

    // Lays the text out again only when what shapes it (text, size, style, colour, font,
    // rectangle or scale) has changed since the last frame.
    void Prepare(const Rect& screen, float scale) override;
    void Populate(UiDrawList& list, const Rect& screen, float scale) override;

private:
    // What the glyphs in mPlaced were laid out from.
    struct LayoutKey {
        std::string text;
        int fontSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool richText = false, bold = false, wrap = false;
        float lineSpacing = 0;
        Color color;
        Rect screen;
        float scale = 0;
        const void* font = nullptr;
    };
    bool LaidOutFor(const Rect& screen, float scale, const void* font) const;
    // Layout into `out`, keeping its buffer.
    void LayoutInto(const Rect& screen, float scale, std::vector<PlacedGlyph>& out) const;

    // What the quads in mQuads were made from: the layout (by its count), the colours, the
    // outline and the atlas. Unchanged, a frame copies them as they are.
    struct QuadKey {
        uint64_t layout = 0;
        float scale = 0;
        Color tint, outlineColor;
        float outlineWidth = -1;
        const void* atlas = nullptr;
        int atlasWidth = 0, atlasHeight = 0;
        bool operator==(const QuadKey&) const = default;
    };
    void MakeQuads(float scale);

    std::vector<PlacedGlyph> mPlaced;
    LayoutKey mLaidOut;
    bool mHasLayout = false;
    uint64_t mLayouts = 0; // layouts made so far
    std::vector<UiVertex> mQuads;
    QuadKey mQuadsFor;
};

// A label whose rich-text tags are on by default.
class RichText : public Text {
public:
    RichText() { richText = true; }
};
