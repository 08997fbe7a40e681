/*
 * Lists enabled lines with the render module and turns a line's points into camera-facing quads.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Reflect.h"
#include "platform/render/RenderModule.h"

KL_REGISTER(LineRenderer, MonoBehaviour) {
    t.Field("width", &LineRenderer::width).Min(0).Field("color", &LineRenderer::color);
}

void LineRenderer::OnEnable() {
    if (auto* r = RenderModule::Get()) r->lines.Add(this);
}

void LineRenderer::OnDisable() {
    if (auto* r = RenderModule::Get()) r->lines.Remove(this);
}

// Appends to corners without clearing it. From (0,0,0) to (2,0,0), width 0.2, camera (1,0,-5):
// view is (0,0,5), the cross product (0,-10,0), side (0,-0.1,0), so the first corner is (0,0.1,0).
void LineRenderer::BuildStrip(const std::vector<Vector3>& points, float width, const Vector3& cameraPosition,
                              std::vector<Vector3>& corners) {
    const float half = width * 0.5f;
    for (size_t i = 1; i < points.size(); ++i) {
        const Vector3& a = points[i - 1];
        const Vector3& b = points[i];
        Vector3 along = b - a;
        Vector3 view = (a + b) * 0.5f - cameraPosition;
        // Sideways is across both the segment and the view, so the strip shows its face.
        Vector3 side = Vector3::Cross(along, view);
        float len = side.magnitude();
        // Skipped before the division below, which would otherwise divide by a length near zero.
        if (along.sqrMagnitude() < 1e-12f || len < 1e-9f) continue;
        side = side * (half / len);
        corners.insert(corners.end(), {a - side, a + side, b + side, b - side});
    }
}
