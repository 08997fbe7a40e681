#pragma once

// How the navigation mesh is built: the agent it is built for and the voxel resolution.
// Distances in metres, the slope in degrees, the tile size in cells.
struct NavMeshBuildSettings {
    float agentRadius = 0.3f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    float cellSize = 0.2f;
    float cellHeight = 0.05f;
    int tileSize = 64;

    bool operator==(const NavMeshBuildSettings&) const = default;
};
