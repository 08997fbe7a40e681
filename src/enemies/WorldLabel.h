#pragma once
#include <cstdint>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class Transform;

// Keeps an interface element (on a screen-space canvas, anchored at the lower-left corner) over
// a point of the 3D world: a shield's remaining value over its shield. Each late update, after
// the camera has moved, the element goes to the main camera's screen point of Target's position
// plus Offset (world units); it hides while that point is behind the camera or Target is gone,
// and while a collider on a layer of OccluderMask stands between the camera and the point (a
// wall or a closed door), as the 3D view would hide it.
class WorldLabel : public MonoBehaviour {
public:
    void LateUpdate() override;

    Ref<Transform> Target;
    Vector3 Offset;
    uint32_t OccluderMask = 0; // none: never hidden by the world
};
