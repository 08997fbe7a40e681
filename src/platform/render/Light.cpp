/*
 * Exposes the fields of the light and of the scene's ambient, shadow and fog settings to
 * reflection, and keeps each Light in the render module's list exactly between OnEnable and
 * OnDisable.
 */
#include "platform/render/Light.h"

#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderSettings.h"

KL_REGISTER(Light, MonoBehaviour) {
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity).Range(0, 8);
    t.Field("shadows", &Light::shadows);
    t.Field("shadowStrength", &Light::shadowStrength).Range(0, 1);
}

KL_REGISTER(SceneLighting, MonoBehaviour) {
    t.Field("ambientSky", &SceneLighting::ambientSky);
    t.Field("ambientGround", &SceneLighting::ambientGround);
    t.Field("shadowDistance", &SceneLighting::shadowDistance).Range(1, 500);
    t.Field("fog", &SceneLighting::fog);
    t.Field("fogColor", &SceneLighting::fogColor);
    t.Field("fogStart", &SceneLighting::fogStart).Min(0);
    t.Field("fogEnd", &SceneLighting::fogEnd).Min(0.01);
}

// Read from the transform on each call, so turning the object turns the light.
Vector3 Light::direction() const {
    return transform()->forward();
}

void Light::OnEnable() {
    // Without a render module the light is simply not listed.
    if (auto* r = RenderModule::Get()) r->lights.Add(this);
}

void Light::OnDisable() {
    if (auto* r = RenderModule::Get()) r->lights.Remove(this);
}
