/*
 * Builds the canvas and the elements that the interface tests place by pixel coordinates.
 * MakeTestCanvas gives the parent, and MakeElement hangs rectangles under it or under one another.
 */
#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

// A canvas at one pixel per unit and elements placed by their pixel rectangle, for the
// interface toolkit's tests.
inline GameObject* MakeTestCanvas(int sortingOrder = 0) {
    GameObject* go = GameObject::Create("Canvas");
    go->layer = LayerMask::NameToLayer("UI");
    go->AddComponent<RectTransform>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = UiScaleMode::ConstantPixelSize;
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return go;
}

inline GameObject* MakeElement(const char* name, GameObject* parent, float x, float y, float w, float h) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->layer = LayerMask::NameToLayer("UI");
    auto* rt = go->AddComponent<RectTransform>();
    // With anchors and pivot at the parent's lower left, the anchored position is the element's
    // own lower left corner: (100, 100, 200, 200) under the canvas covers 100 to 300 on both axes.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({x, y});
    rt->SetSizeDelta({w, h});
    return go;
}
