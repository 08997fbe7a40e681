#pragma once
#include "platform/core/MonoBehaviour.h"
#include "platform/navigation/NavMeshBuildSettings.h"

// The build settings of a level's navigation mesh, placed once per level (on the level root).
// Enabling it asks for a rebuild, so a level template instantiated after the scene load gets
// its mesh; without one, the defaults of NavMeshBuildSettings apply.
class NavMeshSurface : public MonoBehaviour, public NavMeshBuildSettings {
public:
    NavMeshBuildSettings Settings() const { return *this; }

    void OnEnable() override;
};
