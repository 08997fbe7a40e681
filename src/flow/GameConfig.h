/*
 * Holds the tunable values with their defaults; the lists start empty, so check their size before
 * indexing.
 */
#pragma once
#include <string>
#include <vector>

#include "framework/ConfigBase.h"

// The designer's game configuration, resources/GameConfig.json.
class GameConfig : public ConfigBase<GameConfig> {
public:
    bool IsDebug = false;
    int PlayerHP = 7;
    int ProgressPerLevel = 16;
    int TotalRole = 0;
    std::vector<int> DefaultRoleList;
    std::vector<int> FemaleRoles;
    std::vector<std::string> LevelGuides;
    std::vector<std::string> LevelNames;
};
