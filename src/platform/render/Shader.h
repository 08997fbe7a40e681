#pragma once
#include <map>
#include <string>

// A shader known to the renderer, found by name. It says how a material draws: lit or not,
// opaque or alpha blended (drawn after the opaques, back to front), and the defaults of its
// float properties.
class Shader {
public:
    enum class Lighting { Lit, Unlit };
    std::string name;
    Lighting lighting = Lighting::Lit;
    bool transparent = false;
    std::map<std::string, float> floatDefaults;

    // None for a name the renderer does not know.
    static const Shader* Find(const std::string& name);
    // The shader by name; an unknown name gives "Standard" and one warning per name and run.
    static const Shader* FindOrStandard(const std::string& name);
    static const Shader* Standard();
    // Forgets which unknown names were already reported (a new engine run).
    static void ResetWarnings();
};
