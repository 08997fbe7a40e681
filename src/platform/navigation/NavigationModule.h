#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/Vector3.h"
#include "platform/navigation/NavMeshPath.h"

class NavMeshAgent;
class NavMeshObstacle;
class NavTileMesh;
class NavWorld;

// Navigation in the frame loop. Builds the mesh from the active scene when a scene loads, on
// Rebuild, and (lazily, at the next query or frame step) after a NavMeshSurface or
// NavMeshSourceBox was enabled or disabled. Each frame, after the updates, it carves or uncarves
// obstacles and steps the agents by the scaled frame time. A scene unload drops the mesh.
class NavigationModule : public EngineModule {
public:
    NavigationModule();
    ~NavigationModule() override;

    // The running engine's module; null outside Init..Shutdown.
    static NavigationModule* Instance();

    void Init() override;
    void Shutdown() override;
    void AfterUpdate(float dt, float unscaledDt) override;
    void SceneUnloading(Scene& scene) override;
    void SceneLoaded(Scene& scene) override;

    struct BuildInfo {
        int triangles = 0;
        int tiles = 0;
        int polygons = 0;
        double milliseconds = 0;
    };
    // Builds now from the active scene. False (the mesh dropped) when there is nothing to walk.
    bool Rebuild();
    void MarkDirty() { mDirty = true; }
    bool hasMesh() const;
    const BuildInfo& lastBuild() const { return mBuildInfo; }

    // Applies a pending rebuild and obstacle changes. Every query and agent call goes through it.
    NavWorld& world();

    void AddAgent(NavMeshAgent* agent);
    void RemoveAgent(NavMeshAgent* agent);
    void AddObstacle(NavMeshObstacle* obstacle);
    void RemoveObstacle(NavMeshObstacle* obstacle);

private:
    void UpdateObstacles(float dt);
    static void TrackStillness(NavMeshObstacle& o, const Vector3& center, float yaw, float threshold,
                               float dt);
    void DropMesh();

    std::unique_ptr<NavTileMesh> mMesh;
    std::unique_ptr<NavWorld> mWorld;
    std::vector<NavMeshObstacle*> mObstacles;
    BuildInfo mBuildInfo;
    bool mDirty = false;
    bool mObstaclesChanged = false;
};
