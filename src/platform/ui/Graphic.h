#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Color.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/Rect.h"

class Texture;

// A drawn interface element (image, label) filling its object's rectangle. Drawn while its
// object is active and it is enabled; hit by pointer ray casts when raycastTarget is set.
class Graphic : public MonoBehaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // Multiplied with `color` when drawn; controls set it for their pressed and disabled looks.
    Color tint = Color::white();

    Rect ScreenRect() const;
    // Called for every drawn element before any is populated this frame (labels rasterise
    // their glyphs here, so the glyph atlas stops growing before texture coordinates are taken).
    virtual void Prepare(const Rect& screen, float scale);
    // Appends this element's triangles for the given screen rectangle; `scale` is the canvas's
    // units-to-pixels factor.
    virtual void Populate(UiDrawList& list, const Rect& screen, float scale);

protected:
    Color DrawColor() const;
    static UiVertex Vertex(float x, float y, float u, float v, const Color& c);
};
