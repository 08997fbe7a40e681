#pragma once
#include "platform/core/EnumTable.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Vector2.h"

KL_ENUM(UiScaleMode, ConstantPixelSize, ScaleWithScreenSize)

// How its canvas's units map to pixels. ScaleWithScreenSize designs the layout for
// referenceResolution and scales it with the window: matchWidthOrHeight 0 follows the width,
// 1 the height, in between a logarithmic blend (so a window twice as wide and half as tall
// keeps the scale at 1 with 0.5).
class CanvasScaler : public MonoBehaviour {
public:
    UiScaleMode uiScaleMode = UiScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1; // ConstantPixelSize

    float ScaleFor(float screenWidth, float screenHeight) const;
};
