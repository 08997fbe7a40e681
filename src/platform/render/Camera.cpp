/*
 * Turns a camera's transform and lens fields into matrices, and maps points between screen and
 * world. A camera is in the render module's list while enabled, and main() chooses from that list.
 * Both screen mappings share one half-angle tangent and aspect, so each undoes the other along a
 * ray.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderModule.h"

KL_REGISTER(Camera, MonoBehaviour) {
    t.Field("fieldOfView", &Camera::fieldOfView).Range(1, 179);
    t.Field("nearClipPlane", &Camera::nearClipPlane).Min(0.001);
    t.Field("farClipPlane", &Camera::farClipPlane).Min(0.01);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("cullingMask", &Camera::cullingMask);
}

namespace {

float TanHalfFov(float fov) {
    return std::tan(fov * 0.5f * 3.14159265f / 180.0f);
}

} // namespace

Camera* Camera::main() {
    auto* r = RenderModule::Get();
    if (!r) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : r->cameras.items()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        // Only a fallback: the search goes on, as a tagged camera later in the list still wins.
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const {
    return Screen::height > 0 ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height) : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
    return Matrix4::View(transform()->position(), transform()->rotation());
}

Matrix4 Camera::projectionMatrix() const {
    return Matrix4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    float w = Screen::width > 0 ? static_cast<float>(Screen::width) : 1.0f;
    float h = Screen::height > 0 ? static_cast<float>(Screen::height) : 1.0f;
    // Pixels to -1..1: with a width of 800, x = 600 gives 2 * 600 / 800 - 1 = 0.5.
    float nx = 2.0f * screen.x / w - 1.0f;
    float ny = 2.0f * screen.y / h - 1.0f;
    float t = TanHalfFov(fieldOfView);
    Vector3 local{nx * t * aspect(), ny * t, 1.0f};
    Quaternion q = transform()->rotation();
    // local.z is 1, so scaling by nearClipPlane puts the origin on the near plane.
    Vector3 origin = transform()->position() + q * (local * nearClipPlane);
    return Ray(origin, q * local);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 local = Quaternion::Inverse(transform()->rotation()) * (world - transform()->position());
    float t = TanHalfFov(fieldOfView);
    // Keeps the divisions below finite for a point level with the camera. The returned z is the
    // unadjusted local.z, so callers can still tell what lies behind.
    float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
    float nx = local.x / (z * t * aspect());
    float ny = local.y / (z * t);
    return {(nx + 1) * 0.5f * static_cast<float>(Screen::width),
            (ny + 1) * 0.5f * static_cast<float>(Screen::height), local.z};
}

void Camera::OnEnable() {
    if (auto* r = RenderModule::Get()) r->cameras.Add(this);
}

void Camera::OnDisable() {
    if (auto* r = RenderModule::Get()) r->cameras.Remove(this);
}
