/*
 * Binds each configuration member to a name and, for some, a limit. Min and Range apply to the
 * field named just before them, so keep each pair together when adding entries.
 */
#include "flow/GameConfig.h"

#include "platform/core/Reflect.h"

KL_REGISTER(GameConfig, Reflected) {
    t.Field("IsDebug", &GameConfig::IsDebug)
        .Field("PlayerHP", &GameConfig::PlayerHP)
        .Min(1)
        .Field("ProgressPerLevel", &GameConfig::ProgressPerLevel)
        .Range(0, 100)
        .Field("TotalRole", &GameConfig::TotalRole)
        .Min(0)
        .Field("DefaultRoleList", &GameConfig::DefaultRoleList)
        .Field("FemaleRoles", &GameConfig::FemaleRoles)
        .Field("LevelGuides", &GameConfig::LevelGuides)
        .Field("LevelNames", &GameConfig::LevelNames);
}
