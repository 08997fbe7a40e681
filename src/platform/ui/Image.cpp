/*
 * Turns a sprite and a colour into triangles: one quad for simple and straight-filled images, a
 * fan around the centre for radial ones. Populate chooses between them and, for straight fills,
 * cuts the rectangle and the texture coordinates by the same fraction, so the picture is cropped
 * and not squeezed. The fill amount is clamped by its setter, which data loading goes through as
 * well.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Reflect.h"
#include "platform/ui/RectTransform.h"

KL_REGISTER(Image, Graphic) {
    t.Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type) // "type" names the component in data
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Range(0, 3)
        .Field("fillClockwise", &Image::fillClockwise)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
}

void Image::SetFillAmount(float amount) {
    mFillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || !sprite) return;
    rt->SetSizeDelta({static_cast<float>(sprite->width), static_cast<float>(sprite->height)});
}

void Image::Populate(UiDrawList& list, const Rect& screen, float) {
    std::shared_ptr<Texture> tex = sprite ? sprite : Texture::White();
    Color c = DrawColor();
    Rect r = screen;
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
    if (type == ImageType::Filled) {
        // An empty fill adds no triangles. This also keeps a zero sweep, which AddRadial would
        // divide by, from getting there.
        if (mFillAmount <= 0) return;
        if (fillMethod == FillMethod::Radial360) {
            AddRadial(list, screen, c);
            return;
        }
        if (fillMethod == FillMethod::Horizontal) {
            r.width = screen.width * mFillAmount;
            // The right edge stays put: with x 100, width 200 and amount 0.25 the strip is 50 wide
            // from x 250, and u runs from 0.75 to 1.
            if (fillOrigin == 1) r.x = screen.xMax() - r.width;
            u0 = (r.x - screen.x) / screen.width;
            u1 = (r.xMax() - screen.x) / screen.width;
        } else {
            r.height = screen.height * mFillAmount;
            if (fillOrigin == 1) r.y = screen.yMax() - r.height;
            // Screen y grows upwards while v grows downwards, hence the 1 minus: a quarter fill
            // from the bottom spans v 1 to 0.75.
            vBottom = 1 - (r.y - screen.y) / screen.height;
            vTop = 1 - (r.yMax() - screen.y) / screen.height;
        }
    }
    UiVertex q[4] = {Vertex(r.x, r.y, u0, vBottom, c), Vertex(r.x, r.yMax(), u0, vTop, c),
                     Vertex(r.xMax(), r.yMax(), u1, vTop, c), Vertex(r.xMax(), r.y, u1, vBottom, c)};
    list.AddQuad(tex, q);
}

// A fan from the centre through the swept part of the border. The corners inside the sweep
// are fan points too, so each triangle's outer edge lies on one side of the rectangle.
void Image::AddRadial(UiDrawList& list, const Rect& r, const Color& c) {
    std::shared_ptr<Texture> tex = sprite ? sprite : Texture::White();
    Vector2 centre = r.center();
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    if (hw <= 0 || hh <= 0) return;
    const float startAngles[4] = {-90, 0, 90, 180}; // bottom, right, top, left (degrees, ccw from +x)
    float start = startAngles[std::clamp(fillOrigin, 0, 3)];
    // The sign carries the direction. Angles fall when turning clockwise, so amount 0.25 from the
    // top goes from 90 to 0 degrees.
    float sweep = 360.0f * mFillAmount * (fillClockwise ? -1.0f : 1.0f);

    auto pointAt = [&](float degrees) {
        float a = degrees * Mathf::Deg2Rad;
        float cx = std::cos(a), cy = std::sin(a);
        // Distance along the ray to the side it meets first. A ray parallel to one pair of sides
        // never meets them, so a huge distance takes that pair out of the minimum. With half sizes
        // 100 and 50, a ray at 45 degrees stops at about 70.7, on the top side.
        float t = std::min(std::fabs(cx) > 1e-6f ? hw / std::fabs(cx) : 1e30f,
                           std::fabs(cy) > 1e-6f ? hh / std::fabs(cy) : 1e30f);
        return Vector2{centre.x + cx * t, centre.y + cy * t};
    };
    std::vector<float> angles = {start};
    float cornerBase = std::atan2(hh, hw) * Mathf::Rad2Deg;
    const float corners[4] = {cornerBase, 180 - cornerBase, 180 + cornerBase, 360 - cornerBase};
    std::vector<float> inside;
    for (float k : corners) {
        // A sweep may reach a full turn either way from its start, anywhere from -450 to 540
        // degrees, so each corner is tried at several turns. For a square filled 0.25 clockwise
        // from the top, the corner at 45 gives rel 0.5 and is kept.
        for (int turn = -2; turn <= 1; ++turn) {
            float a = k + 360.0f * turn;
            float rel = (a - start) / sweep; // 0..1 inside the sweep, whatever its direction
            if (rel > 0 && rel < 1) inside.push_back(a);
        }
    }
    // Ordered by progress along the sweep, not by angle, since a clockwise sweep meets its corners
    // at falling angles.
    std::sort(inside.begin(), inside.end(),
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    angles.insert(angles.end(), inside.begin(), inside.end());
    angles.push_back(start + sweep);

    auto uv = [&](Vector2 p) { return Vector2{(p.x - r.x) / r.width, 1 - (p.y - r.y) / r.height}; };
    std::vector<UiVertex> verts;
    verts.push_back(Vertex(centre.x, centre.y, 0.5f, 0.5f, c));
    for (float a : angles) {
        Vector2 p = pointAt(a);
        Vector2 t = uv(p);
        verts.push_back(Vertex(p.x, p.y, t.x, t.y, c));
    }
    std::vector<uint32_t> idx;
    // Each triangle joins the centre, vertex 0, to two neighbouring border points. A full sweep
    // ends on its starting point again, which closes the fan.
    for (uint32_t i = 1; i + 1 < verts.size(); ++i)
        idx.insert(idx.end(), {0, i, i + 1});
    list.AddTriangles(tex, verts, idx);
}
