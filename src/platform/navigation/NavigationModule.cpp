/*
 * Owns the navigation mesh and keeps it in step with the scene. A rebuild collects the scene's
 * geometry, builds the tile mesh, attaches it to the crowd world and cuts the obstacles' holes.
 * Each update then rebuilds if marked dirty, refreshes the holes and steps the agents, in that
 * order, so agents steer on the current mesh. The world holds only a raw pointer to the mesh, so
 * it must be detached before the mesh is freed.
 */
#include "platform/navigation/NavigationModule.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/internal/NavTileMesh.h"
#include "platform/navigation/internal/NavWorld.h"

namespace {

// Null until Init and again after Shutdown, so callers of Instance() must check it.
NavigationModule* sInstance = nullptr;

// After physics and game updates, alongside the tweens.
[[maybe_unused]] const bool kRegistered = [] {
    Engine::RegisterModule(300, [] { return std::make_unique<NavigationModule>(); });
    return true;
}();

// The first enabled surface on an active object, in hierarchy order; the search stops there.
const NavMeshSurface* FirstSurface(const GameObject& go) {
    // An inactive object ends the descent, so its children are skipped too and activeSelf is
    // enough here.
    if (!go.activeSelf()) return nullptr;
    for (const auto& c : go.Components()) {
        auto* s = dynamic_cast<const NavMeshSurface*>(c.get());
        if (s && s->enabled()) return s;
    }
    for (const auto& child : go.Children()) {
        if (const NavMeshSurface* s = FirstSurface(*child)) return s;
    }
    return nullptr;
}

// The first surface found decides for the whole mesh; with none, the default settings apply.
NavMeshBuildSettings SettingsOf(const Scene& scene) {
    for (const GameObject* root : scene.GetRootGameObjects()) {
        if (const NavMeshSurface* s = FirstSurface(*root)) return s->Settings();
    }
    return {};
}

// The obstacle's yaw in radians, from its local x axis (world to local, as the tile cache
// turns boxes). Only meaningful while the obstacle stands upright.
float YawOf(const Quaternion& q) {
    // A local x axis turned to (0, 0, -1) gives atan2(1, 0), a quarter turn.
    Vector3 right = q * Vector3::right();
    return std::atan2(-right.z, right.x);
}

// Beyond the move threshold, or turned by more than two degrees.
bool Moved(const Vector3& center, float yaw, const Vector3& at, float atYaw, float threshold) {
    // Yaws from atan2 jump at half a turn, so the difference must wrap: 179.5 and -179.5 degrees
    // are one degree apart, not 359.
    float turn = std::fabs(Mathf::DeltaAngle(yaw * Mathf::Rad2Deg, atYaw * Mathf::Rad2Deg));
    return Vector3::Distance(center, at) > threshold || turn > 2.0f;
}

bool Upright(const Quaternion& q) {
    // Allows a tilt of about 2.5 degrees; a box turned upside down fails, since its up axis has y
    // = -1.
    return (q * Vector3::up()).y > 0.999f;
}

// Carves the obstacle's current shape, grown by the agent radius so agents keep clear of it,
// and reaching a climb below and above so it meets the walked surface.
unsigned Carve(NavTileMesh& mesh, const NavMeshObstacle& o, const Vector3& center) {
    const NavMeshBuildSettings& s = mesh.settings();
    const Transform* t = o.transform();
    Vector3 scale = t->lossyScale();
    Vector3 absScale{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    if (o.shape == NavMeshObstacleShape::Capsule) {
        // A capsule is cut as an upright cylinder whatever its rotation, with the larger
        // horizontal scale so the hole covers the wider side.
        float radius = o.radius * std::max(absScale.x, absScale.z) + s.agentRadius;
        float height = o.height * absScale.y;
        // With height 2 and climb 0.4 the cylinder starts 1.4 below the center and is 2.8 tall,
        // ending 1.4 above it.
        Vector3 bottom = center - Vector3{0, height * 0.5f + s.agentMaxClimb, 0};
        return mesh.AddCylinder(bottom, radius, height + 2 * s.agentMaxClimb);
    }
    Vector3 half = Vector3::Scale(o.size, absScale) * 0.5f;
    Vector3 pad{s.agentRadius, s.agentMaxClimb, s.agentRadius};
    Quaternion q = t->rotation();
    if (Upright(q)) return mesh.AddBox(center, half + pad, YawOf(q));
    // A tilted box is cut as the world-aligned box around its eight corners. The bounds start
    // inverted so the first corner replaces both. The bits of i pick the signs: i = 5 is +x, -y,
    // +z.
    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (int i = 0; i < 8; ++i) {
        Vector3 corner{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
        Vector3 w = center + q * corner;
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
    // The padding is added after the rotation because radius and climb are measured along world
    // axes.
    return mesh.AddAabb(lo - pad, hi + pad);
}

} // namespace

NavigationModule::NavigationModule() : mWorld(std::make_unique<NavWorld>()) {}

NavigationModule::~NavigationModule() {
    if (sInstance == this) sInstance = nullptr;
}

NavigationModule* NavigationModule::Instance() {
    return sInstance;
}

void NavigationModule::Init() {
    sInstance = this;
}

void NavigationModule::Shutdown() {
    DropMesh();
    if (sInstance == this) sInstance = nullptr;
}

bool NavigationModule::hasMesh() const {
    return mMesh != nullptr;
}

void NavigationModule::DropMesh() {
    // Detach first: the world's query and crowd work on this mesh's data.
    mWorld->Attach(nullptr);
    mMesh.reset();
    // The handles belong to the mesh just freed; zeroing them makes the next UpdateObstacles carve
    // again.
    for (NavMeshObstacle* o : mObstacles)
        o->mCarve = 0;
    // Cleared here, before a build can fail, so a failed Rebuild is not repeated every frame.
    mDirty = false;
}

bool NavigationModule::Rebuild() {
    auto start = std::chrono::steady_clock::now();
    DropMesh();
    Scene& scene = Engine::Get().ActiveScene();
    NavGeometry geometry = NavGeometry::Collect(scene);
    mBuildInfo = {};
    mBuildInfo.triangles = geometry.triangleCount();
    if (geometry.empty()) return false;
    auto mesh = std::make_unique<NavTileMesh>();
    std::string error;
    if (!mesh->Build(geometry, SettingsOf(scene), error)) {
        Debug::LogError("Navigation mesh of scene '{}' not built: {}", scene.name(), error);
        return false;
    }
    mMesh = std::move(mesh);
    mWorld->Attach(mMesh.get());
    // Cuts the holes before the counts are taken; a step of zero adds no standing time.
    UpdateObstacles(0);
    mBuildInfo.tiles = mMesh->tileCount();
    mBuildInfo.polygons = mMesh->polyCount();
    mBuildInfo.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Debug::LogDebug("Navigation mesh built: {} triangles, {} tiles, {} polygons, {:.1f} ms",
                    mBuildInfo.triangles, mBuildInfo.tiles, mBuildInfo.polygons, mBuildInfo.milliseconds);
    return true;
}

NavWorld& NavigationModule::world() {
    // Pending changes are applied first, so a caller never queries an outdated mesh. A successful
    // Rebuild also clears mObstaclesChanged, which spares the second pass.
    if (mDirty) Rebuild();
    if (mObstaclesChanged) UpdateObstacles(0);
    return *mWorld;
}

void NavigationModule::AfterUpdate(float dt, float) {
    if (mDirty) Rebuild();
    UpdateObstacles(dt);
    mWorld->Step(dt);
}

void NavigationModule::SceneUnloading(Scene&) {
    DropMesh();
}

void NavigationModule::SceneLoaded(Scene&) {
    Rebuild();
}

void NavigationModule::AddAgent(NavMeshAgent* agent) {
    mWorld->Register(agent);
}

void NavigationModule::RemoveAgent(NavMeshAgent* agent) {
    mWorld->Unregister(agent);
}

void NavigationModule::AddObstacle(NavMeshObstacle* obstacle) {
    if (std::find(mObstacles.begin(), mObstacles.end(), obstacle) != mObstacles.end()) return;
    obstacle->mCarve = 0;
    // Makes the next TrackStillness treat the obstacle as fresh, even if it was registered before.
    obstacle->mSeen = false;
    mObstacles.push_back(obstacle);
    mObstaclesChanged = true;
}

void NavigationModule::RemoveObstacle(NavMeshObstacle* obstacle) {
    auto it = std::find(mObstacles.begin(), mObstacles.end(), obstacle);
    if (it == mObstacles.end()) return;
    if (mMesh) mMesh->Remove(obstacle->mCarve);
    obstacle->mCarve = 0;
    mObstacles.erase(it);
    mObstaclesChanged = true;
}

// Where and since when the obstacle stands still. Its first place is where it stands when
// first looked at (placed by whoever enabled it this frame).
void NavigationModule::TrackStillness(NavMeshObstacle& o, const Vector3& center, float yaw, float threshold,
                                      float dt) {
    if (!o.mSeen || Moved(center, yaw, o.mStillAt, o.mStillYaw, threshold)) {
        // Must read mSeen before it is set. A fresh obstacle counts as stationary at once; after
        // its first move it has to wait out carvingTimeToStationary.
        o.mFresh = !o.mSeen;
        o.mSeen = true;
        o.mStillAt = center;
        o.mStillYaw = yaw;
        o.mStillTime = 0;
        return;
    }
    // The reference place stays put during small moves, so slow drift adds up: with a threshold of
    // 0.1, steps of 0.04 count as a move on the third.
    o.mStillTime += dt;
}

// Carving follows each obstacle's rules: where it stands now, whether it has stood still long
// enough, and whether it has moved away from the hole it cut.
void NavigationModule::UpdateObstacles(float dt) {
    mObstaclesChanged = false;
    if (!mMesh) return;
    for (NavMeshObstacle* o : mObstacles) {
        const Transform* t = o->transform();
        Vector3 center = t->TransformPoint(o->center);
        float yaw = YawOf(t->rotation());
        // The floor keeps rounding noise from counting as movement when the threshold is zero.
        float threshold = std::max(o->carvingMoveThreshold, 1e-4f);
        TrackStillness(*o, center, yaw, threshold, dt);
        bool stationary = o->mFresh || o->mStillTime >= o->carvingTimeToStationary;
        bool want = o->carving && (!o->carveOnlyStationary || stationary);
        // Compared with the place of the cut, not the place of rest, which may have changed since.
        bool stale = Moved(center, yaw, o->mCarvedAt, o->mCarvedYaw, threshold);
        // A stale hole goes at once, but a carveOnlyStationary obstacle gets its new one only
        // after standing still long enough; others are cut again in this same pass.
        if (o->mCarve && (!want || stale)) {
            mMesh->Remove(o->mCarve);
            o->mCarve = 0;
        }
        if (!o->mCarve && want) {
            // A zero handle means nothing was cut, so the next pass tries again.
            o->mCarve = Carve(*mMesh, *o, center);
            o->mCarvedAt = center;
            o->mCarvedYaw = yaw;
            if (!o->mCarve)
                Debug::LogWarning("Navigation: obstacle '{}' could not carve (too many)", o->name());
        }
    }
    // Flushed once after all obstacles, so agents with a destination replan at most once per pass.
    if (mMesh->Flush()) mWorld->MeshChanged();
}
