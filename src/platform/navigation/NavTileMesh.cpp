#include "platform/navigation/internal/NavTileMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/Mathf.h"
#include "platform/navigation/NavGeometry.h"

namespace {

constexpr int kMaxLayersPerTile = 8;
constexpr int kMaxObstacles = 512;
constexpr float kMaxSimplificationError = 1.3f;
constexpr unsigned short kWalkFlag = 1;

// Tiles are kept as they are: the level is small and the saving is not worth the time.
struct PassThroughCompressor : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, bufferSize);
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, compressedSize);
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Every walkable polygon is plain ground that agents may cross. Voxel tops round up to the
// next cell, so the mesh would float up to a cell above the floor: lowering the tile by half a
// cell centres that error on the real surface.
struct GroundMeshProcess : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        params->bmin[1] -= params->ch * 0.5f;
        params->bmax[1] -= params->ch * 0.5f;
        for (int i = 0; i < params->polyCount; ++i) {
            bool walk = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA;
            polyAreas[i] = 0;
            polyFlags[i] = walk ? kWalkFlag : 0;
        }
    }
};

int NextPow2Bits(int v) {
    int bits = 0;
    while ((1 << bits) < v)
        ++bits;
    return bits;
}

// Voxel counts derived from the metric settings, shared by every tile.
rcConfig MakeConfig(const NavMeshBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = kMaxSimplificationError;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    return cfg;
}

// The voxelised layers and mesh tiles of the last geometry built. Playing a level again (a
// retry, the next attempt) builds the same geometry with the same settings: its layers and
// tiles are taken from here instead of voxelising and meshing every tile again. Obstacles are
// carved later, so both are pristine.
struct LayerCache {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> walkable;
    NavMeshBuildSettings settings;
    std::vector<std::vector<unsigned char>> layers;
    std::vector<std::vector<unsigned char>> tiles; // mesh tile data in the order they were added
    bool hasTiles = false;

    bool Matches(const NavGeometry& g, const NavMeshBuildSettings& s) const {
        return settings == s && verts == g.verts && tris == g.tris && walkable == g.walkable;
    }
};

LayerCache& Cached() {
    static LayerCache cache;
    return cache;
}

// The voxel box of tile (tx, ty), border included: what the tile's heightfield covers.
void TileBounds(const rcConfig& cfg, int tx, int ty, const float* bmin, const float* bmax, float* tmin,
                float* tmax) {
    const float tcs = cfg.tileSize * cfg.cs;
    const float border = cfg.borderSize * cfg.cs;
    tmin[0] = bmin[0] + tx * tcs - border;
    tmin[1] = bmin[1];
    tmin[2] = bmin[2] + ty * tcs - border;
    tmax[0] = bmin[0] + (tx + 1) * tcs + border;
    tmax[1] = bmax[1];
    tmax[2] = bmin[2] + (ty + 1) * tcs + border;
}

} // namespace

struct NavTileMesh::Impl {
    rcContext ctx{false};
    dtTileCacheAlloc alloc;
    PassThroughCompressor compressor;
    GroundMeshProcess meshProcess;
    dtNavMesh* navMesh = nullptr;
    dtTileCache* tileCache = nullptr;
    rcConfig cfg{};
    std::vector<unsigned char> areas; // per input triangle
    // Per tile (ty * tw + tx), the input triangles reaching its voxel box and their areas, so a
    // tile rasterises only what touches it rather than the whole level.
    std::vector<std::vector<int>> tileTris;
    std::vector<std::vector<unsigned char>> tileAreas;
    int tilesWide = 0;
    std::vector<std::vector<unsigned char>>* recorded = nullptr; // layers built go here too

    ~Impl() {
        dtFreeTileCache(tileCache);
        dtFreeNavMesh(navMesh);
    }
};

NavTileMesh::NavTileMesh() : mImpl(std::make_unique<Impl>()) {}
NavTileMesh::~NavTileMesh() = default;

dtNavMesh* NavTileMesh::navMesh() const {
    return mImpl->navMesh;
}
dtTileCache* NavTileMesh::tileCache() const {
    return mImpl->tileCache;
}

int NavTileMesh::polyCount() const {
    const dtNavMesh* nav = mImpl->navMesh;
    if (!nav) return 0;
    int n = 0;
    for (int i = 0; i < nav->getMaxTiles(); ++i) {
        const dtMeshTile* tile = nav->getTile(i);
        if (tile && tile->header) n += tile->header->polyCount;
    }
    return n;
}

bool NavTileMesh::Build(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                        std::string& error) {
    mImpl = std::make_unique<Impl>();
    mSettings = settings;
    mTileCount = 0;
    if (geometry.empty()) {
        error = "no walkable geometry";
        return false;
    }
    Impl& m = *mImpl;
    m.cfg = MakeConfig(settings);
    if (m.cfg.width > 255) {
        error = fmt::format("tile size {} with agent radius {} needs more than 255 cells a tile",
                            settings.tileSize, settings.agentRadius);
        return false;
    }

    // 1. Bounds, tile grid and the walkable flag of every input triangle (by slope).
    float bmin[3], bmax[3];
    geometry.Bounds(bmin, bmax);
    int gw = 0, gh = 0;
    rcCalcGridSize(bmin, bmax, m.cfg.cs, &gw, &gh);
    const int tw = (gw + m.cfg.tileSize - 1) / m.cfg.tileSize;
    const int th = (gh + m.cfg.tileSize - 1) / m.cfg.tileSize;
    m.areas.assign(geometry.triangleCount(), RC_NULL_AREA);
    for (int i = 0; i < geometry.triangleCount(); ++i) {
        if (geometry.walkable[i]) m.areas[i] = RC_WALKABLE_AREA;
    }
    rcClearUnwalkableTriangles(&m.ctx, m.cfg.walkableSlopeAngle, geometry.verts.data(),
                               static_cast<int>(geometry.verts.size() / 3), geometry.tris.data(),
                               geometry.triangleCount(), m.areas.data());

    // 2. The tile cache (layers to carve obstacles into) and the mesh its tiles go to.
    dtTileCacheParams tcp{};
    dtVcopy(tcp.orig, bmin);
    tcp.cs = m.cfg.cs;
    tcp.ch = m.cfg.ch;
    tcp.width = m.cfg.tileSize;
    tcp.height = m.cfg.tileSize;
    tcp.walkableHeight = settings.agentHeight;
    tcp.walkableRadius = settings.agentRadius;
    tcp.walkableClimb = settings.agentMaxClimb;
    tcp.maxSimplificationError = kMaxSimplificationError;
    tcp.maxTiles = tw * th * kMaxLayersPerTile;
    tcp.maxObstacles = kMaxObstacles;
    m.tileCache = dtAllocTileCache();
    if (!m.tileCache || dtStatusFailed(m.tileCache->init(&tcp, &m.alloc, &m.compressor, &m.meshProcess))) {
        error = "could not set up the tile cache";
        return false;
    }
    int tileBits = std::min(NextPow2Bits(tw * th * kMaxLayersPerTile), 14);
    dtNavMeshParams np{};
    dtVcopy(np.orig, bmin);
    np.tileWidth = m.cfg.tileSize * m.cfg.cs;
    np.tileHeight = np.tileWidth;
    np.maxTiles = 1 << tileBits;
    np.maxPolys = 1 << (22 - tileBits);
    m.navMesh = dtAllocNavMesh();
    if (!m.navMesh || dtStatusFailed(m.navMesh->init(&np))) {
        error = "could not set up the navigation mesh";
        return false;
    }

    // 3. Voxelise each tile into layers, then turn the layers into mesh tiles (or take both cached).
    if (!AddLayers(geometry, settings, bmin, bmax, tw, th, error)) return false;
    if (!AddCachedTiles()) {
        for (int ty = 0; ty < th; ++ty) {
            for (int tx = 0; tx < tw; ++tx)
                m.tileCache->buildNavMeshTilesAt(tx, ty, m.navMesh);
        }
        RecordTiles();
    }
    mTileCount = tw * th;
    mPending = false;
    return true;
}

bool NavTileMesh::BuildTileLayers(int tx, int ty, const NavGeometry& geometry, const float* bmin,
                                  const float* bmax, std::string& error) {
    Impl& m = *mImpl;
    const rcConfig& cfg = m.cfg;
    float tmin[3], tmax[3];
    TileBounds(cfg, tx, ty, bmin, bmax, tmin, tmax);
    const std::vector<int>& tris = m.tileTris[ty * m.tilesWide + tx];
    const std::vector<unsigned char>& areas = m.tileAreas[ty * m.tilesWide + tx];

    std::unique_ptr<rcHeightfield, decltype(&rcFreeHeightField)> solid(rcAllocHeightfield(),
                                                                       rcFreeHeightField);
    std::unique_ptr<rcCompactHeightfield, decltype(&rcFreeCompactHeightfield)> chf(
        rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    std::unique_ptr<rcHeightfieldLayerSet, decltype(&rcFreeHeightfieldLayerSet)> lset(
        rcAllocHeightfieldLayerSet(), rcFreeHeightfieldLayerSet);
    error = fmt::format("voxelising tile {},{} failed", tx, ty);
    if (!solid || !chf || !lset) return false;
    if (!rcCreateHeightfield(&m.ctx, *solid, cfg.width, cfg.height, tmin, tmax, cfg.cs, cfg.ch)) return false;
    if (!rcRasterizeTriangles(&m.ctx, geometry.verts.data(), static_cast<int>(geometry.verts.size() / 3),
                              tris.data(), areas.data(), static_cast<int>(areas.size()), *solid,
                              cfg.walkableClimb)) {
        return false;
    }
    rcFilterLowHangingWalkableObstacles(&m.ctx, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&m.ctx, cfg.walkableHeight, *solid);
    if (!rcBuildCompactHeightfield(&m.ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
    if (!rcErodeWalkableArea(&m.ctx, cfg.walkableRadius, *chf)) return false;
    if (!rcBuildHeightfieldLayers(&m.ctx, *chf, cfg.borderSize, cfg.walkableHeight, *lset)) return false;

    for (int i = 0; i < std::min(lset->nlayers, kMaxLayersPerTile); ++i) {
        const rcHeightfieldLayer& layer = lset->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int dataSize = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&m.compressor, &header, layer.heights, layer.areas,
                                                 layer.cons, &data, &dataSize))) {
            return false;
        }
        if (m.recorded) m.recorded->emplace_back(data, data + dataSize);
        if (dtStatusFailed(m.tileCache->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            return false;
        }
    }
    error.clear();
    return true;
}

bool NavTileMesh::AddLayers(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                            const float* bmin, const float* bmax, int tw, int th, std::string& error) {
    LayerCache& cache = Cached();
    if (cache.Matches(geometry, settings)) {
        for (const std::vector<unsigned char>& layer : cache.layers) {
            if (!AddLayer(layer.data(), static_cast<int>(layer.size()))) {
                error = "could not add a cached tile layer";
                return false;
            }
        }
        return true;
    }
    cache = LayerCache{};
    mImpl->recorded = &cache.layers;
    BinTriangles(geometry, bmin, bmax, tw, th);
    for (int ty = 0; ty < th; ++ty) {
        for (int tx = 0; tx < tw; ++tx) {
            if (BuildTileLayers(tx, ty, geometry, bmin, bmax, error)) continue;
            mImpl->recorded = nullptr;
            cache = LayerCache{};
            return false;
        }
    }
    mImpl->recorded = nullptr;
    cache.verts = geometry.verts;
    cache.tris = geometry.tris;
    cache.walkable = geometry.walkable;
    cache.settings = settings;
    return true;
}

// Mesh tiles of the cached geometry, added in the order they were first built so the mesh gets
// the same tile and polygon references. False when none are cached (the caller builds them).
bool NavTileMesh::AddCachedTiles() {
    LayerCache& cache = Cached();
    if (!cache.hasTiles) return false;
    dtNavMesh* nav = mImpl->navMesh;
    for (const std::vector<unsigned char>& tile : cache.tiles) {
        const int size = static_cast<int>(tile.size());
        auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        if (data) std::memcpy(data, tile.data(), size);
        if (data && dtStatusSucceed(nav->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) continue;
        dtFree(data);
        // Start over from the layers: a mesh half filled from the cache is no use.
        for (int i = 0; i < nav->getMaxTiles(); ++i) {
            const dtMeshTile* t = static_cast<const dtNavMesh*>(nav)->getTile(i);
            if (t && t->header) nav->removeTile(nav->getTileRef(t), nullptr, nullptr);
        }
        cache.hasTiles = false;
        return false;
    }
    return true;
}

// Keeps a copy of every mesh tile just built from the layers, which the cache now holds
// (adding a tile sets its links afresh, so the copy serves as it is).
void NavTileMesh::RecordTiles() {
    LayerCache& cache = Cached();
    cache.tiles.clear();
    const dtNavMesh* nav = mImpl->navMesh;
    for (int i = 0; i < nav->getMaxTiles(); ++i) {
        const dtMeshTile* t = nav->getTile(i);
        if (t && t->header && t->data) cache.tiles.emplace_back(t->data, t->data + t->dataSize);
    }
    cache.hasTiles = true;
}

// The tile cache owns what it is given, so it gets its own copy of the layer.
bool NavTileMesh::AddLayer(const unsigned char* layer, int size) {
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!data) return false;
    std::memcpy(data, layer, size);
    if (dtStatusSucceed(mImpl->tileCache->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
        return true;
    dtFree(data);
    return false;
}

void NavTileMesh::BinTriangles(const NavGeometry& geometry, const float* bmin, const float* bmax, int tw,
                               int th) {
    Impl& m = *mImpl;
    const float tcs = m.cfg.tileSize * m.cfg.cs;
    const float border = m.cfg.borderSize * m.cfg.cs;
    m.tilesWide = tw;
    m.tileTris.assign(static_cast<size_t>(tw) * th, {});
    m.tileAreas.assign(static_cast<size_t>(tw) * th, {});
    for (int i = 0; i < geometry.triangleCount(); ++i) {
        float lo[3] = {FLT_MAX, FLT_MAX, FLT_MAX}, hi[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
        for (int v = 0; v < 3; ++v) {
            const float* p = &geometry.verts[geometry.tris[i * 3 + v] * 3];
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], p[k]);
                hi[k] = std::max(hi[k], p[k]);
            }
        }
        // A tile range one wider than needed, then the exact overlap test of the rasteriser.
        int tx0 = std::max(0, static_cast<int>(std::floor((lo[0] - bmin[0] - border) / tcs)) - 1);
        int tx1 = std::min(tw - 1, static_cast<int>(std::floor((hi[0] - bmin[0] + border) / tcs)) + 1);
        int ty0 = std::max(0, static_cast<int>(std::floor((lo[2] - bmin[2] - border) / tcs)) - 1);
        int ty1 = std::min(th - 1, static_cast<int>(std::floor((hi[2] - bmin[2] + border) / tcs)) + 1);
        for (int ty = ty0; ty <= ty1; ++ty) {
            for (int tx = tx0; tx <= tx1; ++tx) {
                float tmin[3], tmax[3];
                TileBounds(m.cfg, tx, ty, bmin, bmax, tmin, tmax);
                if (lo[0] > tmax[0] || hi[0] < tmin[0] || lo[2] > tmax[2] || hi[2] < tmin[2]) continue;
                std::vector<int>& tris = m.tileTris[ty * tw + tx];
                tris.insert(tris.end(), &geometry.tris[i * 3], &geometry.tris[i * 3] + 3);
                m.tileAreas[ty * tw + tx].push_back(m.areas[i]);
            }
        }
    }
}

template <class F> unsigned NavTileMesh::AddObstacle(F&& add) {
    if (!mImpl->tileCache) return 0;
    dtObstacleRef ref = 0;
    dtStatus status = add(ref);
    // The request queue is bounded: apply what is queued and try once more.
    if (dtStatusFailed(status) && dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        mPending = true;
        Flush();
        status = add(ref);
    }
    if (dtStatusFailed(status)) return 0;
    KL_ASSERT(ref != 0, "an obstacle the tile cache took has a handle");
    mPending = true;
    return ref;
}

unsigned NavTileMesh::AddBox(const Vector3& center, const Vector3& halfExtents, float yawRadians) {
    const float c[3] = {center.x, center.y, center.z};
    const float h[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    return AddObstacle(
        [&](dtObstacleRef& ref) { return mImpl->tileCache->addBoxObstacle(c, h, yawRadians, &ref); });
}

unsigned NavTileMesh::AddAabb(const Vector3& bmin, const Vector3& bmax) {
    const float a[3] = {bmin.x, bmin.y, bmin.z};
    const float b[3] = {bmax.x, bmax.y, bmax.z};
    return AddObstacle([&](dtObstacleRef& ref) { return mImpl->tileCache->addBoxObstacle(a, b, &ref); });
}

unsigned NavTileMesh::AddCylinder(const Vector3& bottom, float radius, float height) {
    const float p[3] = {bottom.x, bottom.y, bottom.z};
    return AddObstacle(
        [&](dtObstacleRef& ref) { return mImpl->tileCache->addObstacle(p, radius, height, &ref); });
}

void NavTileMesh::Remove(unsigned handle) {
    if (!mImpl->tileCache || handle == 0) return;
    dtStatus status = mImpl->tileCache->removeObstacle(handle);
    if (dtStatusFailed(status) && dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        mPending = true;
        Flush();
        mImpl->tileCache->removeObstacle(handle);
    }
    mPending = true;
}

bool NavTileMesh::Flush() {
    if (!mPending || !mImpl->tileCache) return false;
    bool upToDate = false;
    // Each update handles a bounded batch of requests and tiles; the loop guard only stops a
    // cache that keeps failing from hanging the frame.
    for (int i = 0; i < 1024 && !upToDate; ++i) {
        if (dtStatusFailed(mImpl->tileCache->update(0, mImpl->navMesh, &upToDate))) break;
    }
    mPending = false;
    return true;
}
