/*
 * Centres a row of children by measuring it and then placing it. Both walks use the same filter,
 * so the total width and the positions cover the same children. Each run overwrites the children's
 * anchors and anchored positions.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

KL_REGISTER(HorizontalLayoutGroup, MonoBehaviour) {
    t.Field("spacing", &HorizontalLayoutGroup::spacing);
}

void HorizontalLayoutGroup::OnEnable() {
    Arrange();
}

void HorizontalLayoutGroup::LateUpdate() {
    Arrange();
}

void HorizontalLayoutGroup::Arrange() {
    // Two walks over the children (width, then places) rather than a list made every frame.
    auto forEachItem = [&](auto&& fn) {
        for (const auto& child : gameObject()->Children()) {
            if (!child->activeSelf()) continue;
            if (auto* rt = child->GetComponent<RectTransform>()) fn(rt);
        }
    };
    int count = 0;
    float total = 0;
    forEachItem([&](RectTransform* rt) {
        total += rt->rect().width;
        ++count;
    });
    if (count == 0) return;
    total += spacing * static_cast<float>(count - 1);
    // Left edge of the row, relative to the centre: widths 100 and 50 with spacing 10 total 160,
    // so the children start at -80 and 30.
    float x = -total * 0.5f;
    forEachItem([&](RectTransform* rt) {
        const Rect r = rt->rect();
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        // The anchored position places the pivot, so the pivot's distance from the child's left
        // edge is added.
        rt->SetAnchoredPosition({x + rt->pivot().x * r.width, (rt->pivot().y - 0.5f) * r.height});
        x += r.width + spacing;
    });
}
