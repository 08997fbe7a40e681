#include "platform/ui/HorizontalLayoutGroup.h"

#include <vector>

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
    std::vector<RectTransform*> items;
    for (const auto& child : gameObject()->Children()) {
        if (!child->activeSelf()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) items.push_back(rt);
    }
    if (items.empty()) return;
    float total = spacing * static_cast<float>(items.size() - 1);
    for (RectTransform* rt : items)
        total += rt->rect().width;
    float x = -total * 0.5f;
    for (RectTransform* rt : items) {
        const Rect r = rt->rect();
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        rt->SetAnchoredPosition({x + rt->pivot().x * r.width, 0});
        x += r.width + spacing;
    }
}
