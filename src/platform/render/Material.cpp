/*
 * Resolves a material's float properties, its own values first and then its shader's defaults, and
 * derives the colour to draw.
 */
#include "platform/render/Material.h"

#include "platform/core/Reflect.h"

KL_REGISTER(Material, Asset) {
    t.Property("shader", &Material::shaderName, &Material::SetShaderName);
    t.Field("color", &Material::color);
    t.Field("floats", &Material::floats);
}

float Material::GetFloat(const std::string& name) const {
    if (auto it = floats.find(name); it != floats.end()) return it->second;
    if (auto it = mShader->floatDefaults.find(name); it != mShader->floatDefaults.end()) return it->second;
    return 0.0f;
}

bool Material::HasProperty(const std::string& name) const {
    return floats.contains(name) || mShader->floatDefaults.contains(name);
}

Color Material::drawColor() const {
    Color c = color;
    // A colour alpha of 0.5 with "_Alpha" 0.5 draws at 0.25; if neither material nor shader
    // defines "_Alpha", it draws at 0.
    if (mShader->transparent) c.a *= GetFloat("_Alpha");
    return c;
}
