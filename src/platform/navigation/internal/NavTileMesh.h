#pragma once
#include <memory>
#include <string>

#include "platform/core/Vector3.h"
#include "platform/navigation/NavMeshBuildSettings.h"

class NavGeometry;
class dtNavMesh;
class dtTileCache;

// A tiled navigation mesh with the tile cache that carves obstacles into it. Built whole from
// the level's geometry; obstacle changes are queued and applied by Flush. Internal to the
// navigation layer (hands out Detour objects).
class NavTileMesh {
public:
    NavTileMesh();
    ~NavTileMesh();
    NavTileMesh(const NavTileMesh&) = delete;
    NavTileMesh& operator=(const NavTileMesh&) = delete;

    // False with a reason when the settings or the input give no mesh.
    bool Build(const NavGeometry& geometry, const NavMeshBuildSettings& settings, std::string& error);

    dtNavMesh* navMesh() const;
    dtTileCache* tileCache() const;
    const NavMeshBuildSettings& settings() const { return mSettings; }
    int tileCount() const { return mTileCount; }
    int polyCount() const;

    // Obstacle handles are never 0; 0 means the obstacle could not be added (table full).
    // A box turned about the vertical axis by `yawRadians` (world to local, as Transform's yaw).
    unsigned AddBox(const Vector3& center, const Vector3& halfExtents, float yawRadians);
    // An axis-aligned box, for obstacles tilted off the vertical.
    unsigned AddAabb(const Vector3& bmin, const Vector3& bmax);
    // An upright cylinder standing on `bottom`.
    unsigned AddCylinder(const Vector3& bottom, float radius, float height);
    void Remove(unsigned handle);
    // Re-carves the tiles touched by obstacle changes. True when any tile was rebuilt.
    bool Flush();

private:
    struct Impl;
    template <class F> unsigned AddObstacle(F&& add);
    bool AddLayers(const NavGeometry& geometry, const NavMeshBuildSettings& settings, const float* bmin,
                   const float* bmax, int tw, int th, std::string& error);
    bool AddLayer(const unsigned char* layer, int size);
    bool AddCachedTiles();
    void RecordTiles();
    void BinTriangles(const NavGeometry& geometry, const float* bmin, const float* bmax, int tw, int th);
    bool BuildTileLayers(int tx, int ty, const NavGeometry& geometry, const float* bmin, const float* bmax,
                         std::string& error);

    std::unique_ptr<Impl> mImpl;
    NavMeshBuildSettings mSettings;
    int mTileCount = 0;
    bool mPending = false;
};
