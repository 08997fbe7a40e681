#pragma once
#include "platform/core/MonoBehaviour.h"

// A screen-space interface root: everything below it is laid out over the whole window and
// drawn over the 3D image. Canvases draw in ascending sortingOrder (equal orders in the order
// they were enabled), so a higher order is in front. Its scale factor, canvas units to pixels,
// comes from a CanvasScaler on the same object (1 without one). Nested canvases draw as part
// of their root.
class Canvas : public MonoBehaviour {
public:
    int sortingOrder = 0;

    float scaleFactor() const;
    bool isRootCanvas() const;

    void OnEnable() override;
    void OnDisable() override;
};
