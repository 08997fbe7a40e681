#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"

class Canvas;
class GameObject;

// The rectangle of an interface element, laid out inside its parent's rectangle (the nearest
// ancestor with a RectTransform, or the canvas, or the whole screen). Anchors are fractions of
// the parent rectangle; offsets, the anchored position and the size delta are canvas units,
// scaled to pixels by the root canvas's scale factor. The object's local scale scales the
// rectangle about its pivot.
class RectTransform : public Component {
public:
    Vector2 anchorMin() const { return Resolved().mAnchorMin; }
    Vector2 anchorMax() const { return Resolved().mAnchorMax; }
    Vector2 pivot() const { return Resolved().mPivot; }
    Vector2 anchoredPosition() const { return Resolved().mAnchoredPosition; }
    Vector2 sizeDelta() const { return Resolved().mSizeDelta; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    // Keeps the anchored position, so the rectangle moves around its new pivot.
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);

    // The lower-left corner relative to the lower-left anchor, and the upper-right corner
    // relative to the upper-right anchor. Setting one moves that edge pair only.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The rectangle in canvas units relative to the pivot (x = -pivot.x * width).
    Rect rect() const;
    // The rectangle in screen pixels.
    Rect ScreenRect() const;
    // The screen rectangle an element on `object` fills: its own RectTransform's, else its
    // parent's, else the canvas's (the whole screen).
    static Rect ScreenRectOf(const GameObject* object);
    // The screen rectangle inside a parent's screen rectangle at a canvas scale (the event
    // system lays whole canvases out top-down with it).
    Rect LayoutIn(const Rect& parentScreen, float scale, bool withLocalScale = true) const;
    // The outermost canvas above (or on) this object; null outside any canvas.
    Canvas* RootCanvas() const;
    static Canvas* RootCanvasOf(const GameObject* object);
    // Canvas units to pixels for this element.
    float ScaleFactor() const;

    // Data loading: values are stored as given and offsets applied once every field is read,
    // so the file's key order (alphabetical) cannot change the result; offsets use the final
    // pivot and win over a size delta or anchored position given with them.
    void SetDataAnchorMin(Vector2 v) { mAnchorMin = v; }
    void SetDataAnchorMax(Vector2 v) { mAnchorMax = v; }
    void SetDataPivot(Vector2 v) { mPivot = v; }
    void SetDataAnchoredPosition(Vector2 v) { mAnchoredPosition = v; }
    void SetDataSizeDelta(Vector2 v) { mSizeDelta = v; }
    void SetDataOffsetMin(Vector2 v) { mPendingOffsetMin = v; }
    void SetDataOffsetMax(Vector2 v) { mPendingOffsetMax = v; }

private:
    const RectTransform& Resolved() const;
    Rect Layout(bool withLocalScale) const;
    void ApplyOffsetMin(Vector2 v);
    void ApplyOffsetMax(Vector2 v);

    Vector2 mAnchorMin{0.5f, 0.5f};
    Vector2 mAnchorMax{0.5f, 0.5f};
    Vector2 mPivot{0.5f, 0.5f};
    Vector2 mAnchoredPosition;
    Vector2 mSizeDelta{100, 100};
    mutable std::optional<Vector2> mPendingOffsetMin;
    mutable std::optional<Vector2> mPendingOffsetMax;
};
