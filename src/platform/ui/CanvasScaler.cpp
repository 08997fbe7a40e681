/*
 * Computes pixels per canvas unit, either as a fixed factor or by comparing the window with the
 * reference resolution.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/core/Reflect.h"

KL_REGISTER(CanvasScaler, MonoBehaviour) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Range(0, 1)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Min(0.01);
}

float CanvasScaler::ScaleFor(float screenWidth, float screenHeight) const {
    if (uiScaleMode == UiScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0)
        return 1;
    // In log2 space doubling and halving cancel out. A 2160x1920 window against 1080x1920 gives
    // logW 1 and logH 0, so a match of 0.5 yields 2^0.5, about 1.41.
    float logW = std::log2(screenWidth / referenceResolution.x);
    float logH = std::log2(screenHeight / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * matchWidthOrHeight);
}
