#pragma once
#include <string>
#include <vector>

#include "flow/ConstStr.h"
#include "flow/GameConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"

// The shipped level whose template holds the most objects: the workload of the level benchmarks.
struct LargestLevel {
    int level = 1; // as a level number (guides first, then the regular list)
    std::string name;
};

inline int CountObjects(const Transform* t) {
    int n = 1;
    for (int i = 0; i < t->childCount(); ++i)
        n += CountObjects(t->GetChild(i));
    return n;
}

// Builds each listed level once in the running engine and keeps the largest; the built copies are
// gone after the frame it runs.
inline LargestLevel FindLargestLevel() {
    auto config = GameConfig::Instance();
    std::vector<std::string> names = config->LevelGuides;
    names.insert(names.end(), config->LevelNames.begin(), config->LevelNames.end());
    LargestLevel largest;
    int best = -1;
    for (size_t i = 0; i < names.size(); ++i) {
        GameObject* go = Object::Instantiate(Resources::Load<Prefab>(ConstStr::PATH_LEVELS + names[i]));
        if (!go) continue;
        int n = CountObjects(go->transform());
        Object::Destroy(go);
        if (n <= best) continue;
        best = n;
        largest = {static_cast<int>(i) + 1, names[i]};
    }
    Engine::Get().Frame();
    return largest;
}
