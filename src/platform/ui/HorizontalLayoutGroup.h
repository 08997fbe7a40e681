#pragma once
#include "platform/core/MonoBehaviour.h"

// Lays its active children out in a row, left to right in sibling order, `spacing` canvas units
// apart, the row centred in this rectangle and each child centred vertically. Children keep
// their own sizes. Re-laid every frame after the updates (so shown or hidden children close up
// at once) and when it is enabled.
class HorizontalLayoutGroup : public MonoBehaviour {
public:
    float spacing = 0;

    void OnEnable() override;
    void LateUpdate() override;
    // Places the children now.
    void Arrange();
};
