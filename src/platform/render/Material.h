#pragma once
#include <map>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Color.h"
#include "platform/render/Shader.h"

// How a surface draws: a shader, a colour and named float properties. Loaded from JSON
// ({"shader": "Standard", "color": [1, 0, 0, 1], "floats": {"_Alpha": 1}}) and shared by every
// renderer that names it; a renderer's material() is its own copy (see MeshRenderer).
class Material : public Asset {
public:
    Color color = Color::white();
    std::map<std::string, float> floats;

    Material() = default;
    explicit Material(const Shader* shader) : mShader(shader ? shader : Shader::Standard()) {}

    const Shader* shader() const { return mShader; }
    void SetShader(const Shader* shader) { mShader = shader ? shader : Shader::Standard(); }
    // By name; an unknown name gives "Standard" (with one warning).
    void SetShaderName(std::string name) { mShader = Shader::FindOrStandard(name); }
    std::string shaderName() const { return mShader->name; }

    // A property set on the material, else the shader's default, else 0.
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats[name] = value; }
    bool HasProperty(const std::string& name) const;

    // The colour drawn: for the transparent shader, alpha times "_Alpha".
    Color drawColor() const;

private:
    const Shader* mShader = Shader::Standard();
};
