/*
 * Projects a target's point through the main camera, moves the element there and switches its
 * graphic by a ray-cast test, keeping no state between frames.
 */
#include "enemies/WorldLabel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

KL_REGISTER(WorldLabel, MonoBehaviour) {
    t.Field("Target", &WorldLabel::Target)
        .Field("Offset", &WorldLabel::Offset)
        .Field("OccluderMask", &WorldLabel::OccluderMask);
}

namespace {

// Something of the mask stands between the eye and the point (triggers aside).
bool Hidden(const Vector3& eye, const Vector3& point, uint32_t mask) {
    if (mask == 0) return false;
    const Vector3 toPoint = point - eye;
    const float distance = toPoint.magnitude();
    RaycastHit hit;
    // A point practically at the eye counts as visible; testing the distance first also keeps the
    // division from running on zero.
    return distance > 1e-4f &&
           Physics::Raycast(eye, toPoint / distance, hit, distance, mask, QueryTriggerInteraction::Ignore);
}

} // namespace

void WorldLabel::LateUpdate() {
    auto* rect = GetComponent<RectTransform>();
    Graphic* graphic = GetComponent<Graphic>();
    Camera* cam = Camera::main();
    Transform* target = Target.Get();
    if (!rect || !cam || !target || !target->gameObject()->activeInHierarchy()) {
        // Only the graphic goes off, so later updates still run and can show it again.
        if (graphic) graphic->SetEnabled(false);
        return;
    }
    const Vector3 point = target->position() + Offset;
    Vector3 screen = cam->WorldToScreenPoint(point);
    if (graphic)
        graphic->SetEnabled(screen.z > 0 && !Hidden(cam->transform()->position(), point, OccluderMask));
    // Screen pixels become canvas units: x 600 at scale 2 gives 300. A zero scale leaves the
    // element in place.
    float scale = rect->ScaleFactor();
    if (scale > 0) rect->SetAnchoredPosition({screen.x / scale, screen.y / scale});
}
