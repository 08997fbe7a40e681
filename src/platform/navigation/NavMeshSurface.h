#pragma once
#include "platform/core/MonoBehaviour.h"
#include "platform/navigation/NavMeshBuildSettings.h"

// The build settings of a level's navigation mesh, placed once per level (on the level root).
// Enabling it asks for a rebuild, so a level template instantiated after the scene load gets
// its mesh; without one, the defaults of NavMeshBuildSettings apply.
class NavMeshSurface : public MonoBehaviour {
public:
    float agentRadius = 0.3f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    float cellSize = 0.2f;
    float cellHeight = 0.05f;
    int tileSize = 64;

    NavMeshBuildSettings Settings() const;

    void OnEnable() override;
};
