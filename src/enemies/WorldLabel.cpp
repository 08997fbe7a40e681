/*
 * Projects a world point to the screen and places the element there, or hides it when there is
 * nothing to follow.
 */
#include "enemies/WorldLabel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

KL_REGISTER(WorldLabel, MonoBehaviour) {
    t.Field("Target", &WorldLabel::Target).Field("Offset", &WorldLabel::Offset);
}

void WorldLabel::LateUpdate() {
    auto* rect = GetComponent<RectTransform>();
    Graphic* graphic = GetComponent<Graphic>();
    Camera* cam = Camera::main();
    Transform* target = Target.Get();
    if (!rect || !cam || !target || !target->gameObject()->activeInHierarchy()) {
        if (graphic) graphic->SetEnabled(false);
        return;
    }
    Vector3 screen = cam->WorldToScreenPoint(target->position() + Offset);
    // The z of a screen point is its depth in front of the camera; zero or less means behind.
    if (graphic) graphic->SetEnabled(screen.z > 0);
    float scale = rect->ScaleFactor();
    // Screen pixels become canvas units: x 960 at a scale of 2 gives 480. A scale of 0 would
    // divide by zero.
    if (scale > 0) rect->SetAnchoredPosition({screen.x / scale, screen.y / scale});
}
