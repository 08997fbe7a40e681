#include "platform/render/Light.h"

#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderSettings.h"

KL_REGISTER(Light, MonoBehaviour) {
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity).Range(0, 8);
}

KL_REGISTER(SceneLighting, MonoBehaviour) {
    t.Field("ambient", &SceneLighting::ambient);
}

Vector3 Light::direction() const {
    return transform()->forward();
}

void Light::OnEnable() {
    if (auto* r = RenderModule::Get()) r->lights.Add(this);
}

void Light::OnDisable() {
    if (auto* r = RenderModule::Get()) r->lights.Remove(this);
}
