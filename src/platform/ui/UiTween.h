#pragma once
#include "platform/core/Vector2.h"
#include "platform/tween/Tween.h"

class Image;
class RectTransform;

// Tweens of interface values, each tied to its component (it stops when the component goes, and
// Tween::Kill(component) finds it). Game time unless SetUpdate(true), like every tween.
class UiTween {
public:
    // An image's fill amount, from where it stands to `to` (0..1).
    static Tween FillAmount(Image* image, float to, float duration);
    // A rectangle's anchored position, in canvas units.
    static Tween AnchorPos(RectTransform* rect, Vector2 to, float duration);
};
