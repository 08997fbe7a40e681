/*
 * Holds the fixed table of known shaders and looks names up in it. The table is built on first use
 * and never changes afterwards, so the pointers handed out stay valid; the only changing state is
 * the set of unknown names already reported.
 */
#include "platform/render/Shader.h"

#include <set>
#include <vector>

#include "platform/core/Debug.h"

namespace {

const std::vector<Shader>& Known() {
    static const std::vector<Shader> shaders = [] {
        std::vector<Shader> s(3);
        s[0].name = "Standard";
        s[1].name = "Unlit";
        s[1].lighting = Shader::Lighting::Unlit;
        // Held props fade through "_Alpha" (1 = opaque look, still blended).
        s[2].name = "ZELVOGAMES/ItemTransShader";
        s[2].transparent = true;
        s[2].floatDefaults["_Alpha"] = 1.0f;
        return s;
    }();
    return shaders;
}

std::set<std::string>& Warned() {
    static std::set<std::string> warned;
    return warned;
}

} // namespace

const Shader* Shader::Find(const std::string& name) {
    for (const Shader& s : Known()) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

const Shader* Shader::FindOrStandard(const std::string& name) {
    if (const Shader* s = Find(name)) return s;
    // insert gives true only for a name not yet in the set.
    if (Warned().insert(name).second)
        Debug::LogWarning("Unknown shader '{}': drawing with \"Standard\"", name);
    return Standard();
}

const Shader* Shader::Standard() {
    // Relies on "Standard" being the first entry Known builds.
    return &Known()[0];
}

void Shader::ResetWarnings() {
    Warned().clear();
}
