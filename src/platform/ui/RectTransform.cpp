/*
 * Works out where an element lies by going up its ancestors and laying each rectangle inside the
 * one above. ScreenRectOf and Layout call each other on the way, and no result is cached, so a
 * query reflects the current values. Offsets are derived from the anchored position, size delta
 * and pivot, and setting one rewrites the first two. Offsets from data wait in the pending fields
 * until a getter, a setter or a layout resolves them.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"

KL_REGISTER(RectTransform, Component) {
    t.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetDataAnchorMin)
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetDataAnchorMax)
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetDataPivot)
        .Property("anchoredPosition", &RectTransform::anchoredPosition,
                  &RectTransform::SetDataAnchoredPosition)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetDataSizeDelta)
        .Property("offsetMin", &RectTransform::offsetMin, &RectTransform::SetDataOffsetMin)
        .Property("offsetMax", &RectTransform::offsetMax, &RectTransform::SetDataOffsetMax);
}

const RectTransform& RectTransform::Resolved() const {
    if (!mPendingOffsetMin && !mPendingOffsetMax) return *this;
    auto* self = const_cast<RectTransform*>(this);
    // Copied and cleared before use: the apply methods read the current offsets, which calls back
    // into this method, and with the fields still set that would recurse without end.
    std::optional<Vector2> lo = mPendingOffsetMin, hi = mPendingOffsetMax;
    mPendingOffsetMin.reset();
    mPendingOffsetMax.reset();
    if (lo) self->ApplyOffsetMin(*lo);
    if (hi) self->ApplyOffsetMax(*hi);
    return *this;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Resolved();
    mAnchorMin = v;
}
void RectTransform::SetAnchorMax(Vector2 v) {
    Resolved();
    mAnchorMax = v;
}
void RectTransform::SetPivot(Vector2 v) {
    // Pending offsets have to be worked out with the pivot they were loaded with, before it
    // changes.
    Resolved();
    mPivot = v;
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    // Settled first, or a pending offset applied later would shift the position set here.
    Resolved();
    mAnchoredPosition = v;
}
void RectTransform::SetSizeDelta(Vector2 v) {
    Resolved();
    mSizeDelta = v;
}

Vector2 RectTransform::offsetMin() const {
    const RectTransform& r = Resolved();
    return {r.mAnchoredPosition.x - r.mSizeDelta.x * r.mPivot.x,
            r.mAnchoredPosition.y - r.mSizeDelta.y * r.mPivot.y};
}

Vector2 RectTransform::offsetMax() const {
    const RectTransform& r = Resolved();
    return {r.mAnchoredPosition.x + r.mSizeDelta.x * (1 - r.mPivot.x),
            r.mAnchoredPosition.y + r.mSizeDelta.y * (1 - r.mPivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Resolved();
    ApplyOffsetMin(v);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Resolved();
    ApplyOffsetMax(v);
}

void RectTransform::ApplyOffsetMin(Vector2 v) {
    // Moves one corner and leaves the other: size 100, pivot 0.5 and position 0 have offsets -50
    // and 50. Setting the minimum to -30 gives d 20, size 80 and position 10, so the maximum is
    // still 10 + 40 = 50.
    Vector2 d = v - offsetMin();
    mSizeDelta -= d;
    mAnchoredPosition += Vector2{d.x * (1 - mPivot.x), d.y * (1 - mPivot.y)};
}

void RectTransform::ApplyOffsetMax(Vector2 v) {
    // The mirror case: from the same start, setting the maximum to 70 gives size 120 and position
    // 10, and the minimum stays at -50.
    Vector2 d = v - offsetMax();
    mSizeDelta += d;
    mAnchoredPosition += Vector2{d.x * mPivot.x, d.y * mPivot.y};
}

Canvas* RectTransform::RootCanvasOf(const GameObject* object) {
    Canvas* found = nullptr;
    for (const GameObject* g = object; g; g = g->Parent()) {
        // The walk goes on after a match, because a later one is further up and the outermost
        // canvas is wanted.
        if (Canvas* c = g->GetComponent<Canvas>()) found = c;
    }
    return found;
}

Canvas* RectTransform::RootCanvas() const {
    return RootCanvasOf(gameObject());
}

float RectTransform::ScaleFactor() const {
    Canvas* c = RootCanvas();
    return c ? c->scaleFactor() : 1.0f;
}

namespace {

bool IsRootCanvasObject(const GameObject* g) {
    const Canvas* c = g->GetComponent<Canvas>();
    return c && c->isRootCanvas();
}

} // namespace

Rect RectTransform::ScreenRectOf(const GameObject* object) {
    // Objects without a RectTransform are passed over. A root canvas ends the walk even if it has
    // one, since it fills the screen whatever its fields say.
    for (const GameObject* g = object; g && !IsRootCanvasObject(g); g = g->Parent()) {
        if (auto* rt = g->GetComponent<RectTransform>()) return rt->ScreenRect();
    }
    return {0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

Rect RectTransform::rect() const {
    // Leaves out this object's own local scale, then turns pixels back into canvas units: 200
    // pixels at scale 2 are 100 units, and with pivot 0.5 x is -50.
    Rect pixels = Layout(false);
    float scale = ScaleFactor();
    float w = pixels.width / scale, h = pixels.height / scale;
    Vector2 p = pivot();
    return {-p.x * w, -p.y * h, w, h};
}

Rect RectTransform::ScreenRect() const {
    return Layout(true);
}

Rect RectTransform::Layout(bool withLocalScale) const {
    if (IsRootCanvasObject(gameObject())) {
        return {0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    }
    // The parent's rectangle already includes its local scale, so that reaches this element
    // through the anchors, while sizes and positions use the canvas scale alone.
    return LayoutIn(ScreenRectOf(gameObject()->Parent()), ScaleFactor(), withLocalScale);
}

Rect RectTransform::LayoutIn(const Rect& parent, float scale, bool withLocalScale) const {
    const RectTransform& r = Resolved();
    // Anchor corners in pixels, then the pivot point, then the size around it.
    float ax0 = parent.x + parent.width * r.mAnchorMin.x, ax1 = parent.x + parent.width * r.mAnchorMax.x;
    float ay0 = parent.y + parent.height * r.mAnchorMin.y, ay1 = parent.y + parent.height * r.mAnchorMax.y;
    // Anchors 0 and 1 in a parent 800 wide, with size delta -20 at scale 2, give 800 - 40 = 760.
    // With pivot 0.5 and position 0 the left edge is then 400 - 380 = 20 from the parent's.
    float w = (ax1 - ax0) + r.mSizeDelta.x * scale;
    float h = (ay1 - ay0) + r.mSizeDelta.y * scale;
    float px = ax0 + (ax1 - ax0) * r.mPivot.x + r.mAnchoredPosition.x * scale;
    float py = ay0 + (ay1 - ay0) * r.mPivot.y + r.mAnchoredPosition.y * scale;
    // Applied once px and py are fixed, so the pivot point stays where it is while the size
    // changes around it.
    if (withLocalScale) {
        Vector3 s = transform()->localScale();
        w *= s.x;
        h *= s.y;
    }
    return {px - w * r.mPivot.x, py - h * r.mPivot.y, w, h};
}
