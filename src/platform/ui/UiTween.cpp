/*
 * Builds each tween from a getter and a setter that capture the component's raw pointer, so the
 * component is also passed as the target that ends the tween with it.
 */
#include "platform/ui/UiTween.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

Tween UiTween::FillAmount(Image* image, float to, float duration) {
    return Tween::To<float>(
        image, [image] { return image->fillAmount(); }, [image](const float& v) { image->SetFillAmount(v); },
        to, duration);
}

Tween UiTween::AnchorPos(RectTransform* rect, Vector2 to, float duration) {
    return Tween::To<Vector2>(
        rect, [rect] { return rect->anchoredPosition(); },
        [rect](const Vector2& v) { rect->SetAnchoredPosition(v); }, to, duration);
}
