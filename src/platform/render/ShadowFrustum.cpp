#include "platform/render/ShadowFrustum.h"

#include <algorithm>
#include <cmath>

namespace {

float SnapTo(float v, float step) {
    return std::floor(v / step) * step;
}

} // namespace

ShadowFrustum ShadowFrustum::Fit(const CameraView& camera, const Quaternion& lightRotation, float distance,
                                 int mapSize) {
    // The smallest sphere through the corners of the view slice [near, far]: for a symmetric
    // frustum its centre lies on the view axis, where the near and far corners are equally far.
    const float n = std::max(camera.nearClip, 0.001f);
    const float f = std::max(std::min(distance, camera.farClip), n + 0.01f);
    const float t = std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float k2 = t * t * (1.0f + camera.aspect * camera.aspect);
    const float c = std::min((f + n) * (1.0f + k2) * 0.5f, f);
    ShadowFrustum s;
    // Rounded up so float noise in the view's parameters cannot change the texel grid.
    s.radius = std::ceil(std::sqrt((f - c) * (f - c) + k2 * f * f) * 4.0f) / 4.0f;
    s.centre = camera.position + camera.rotation * Vector3{0, 0, c};

    const int size = std::max(mapSize, 1);
    s.texelSize = 2.0f * s.radius / static_cast<float>(size);
    const Matrix4 lightView = Matrix4::View({0, 0, 0}, lightRotation);
    Vector3 lc = lightView.MultiplyPoint(s.centre);
    lc.x = SnapTo(lc.x, s.texelSize);
    lc.y = SnapTo(lc.y, s.texelSize);
    const Matrix4 box =
        Matrix4::Orthographic(lc.x - s.radius, lc.x + s.radius, lc.y - s.radius, lc.y + s.radius,
                              lc.z - s.radius - kCasterReach, lc.z + s.radius);
    s.viewProjection = box * lightView;
    return s;
}
