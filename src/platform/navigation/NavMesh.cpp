/*
 * Static entry points that fetch the running NavigationModule on each call and pass the work to it
 * or its NavWorld. With no module, they return an empty result or false.
 */
#include "platform/navigation/NavMesh.h"

#include "platform/navigation/NavigationModule.h"
#include "platform/navigation/internal/NavWorld.h"

std::optional<Vector3> NavMesh::SamplePosition(const Vector3& point, float maxDistance) {
    NavigationModule* nav = NavigationModule::Instance();
    if (!nav || maxDistance < 0) return std::nullopt;
    std::optional<Vector3> hit = nav->world().Nearest(point, {maxDistance, maxDistance, maxDistance});
    // The extents describe a box, not a sphere: an offset of (2, 2, 2) fits extents of 2 but is
    // about 3.46 away, so the real distance is checked too.
    if (!hit || Vector3::Distance(*hit, point) > maxDistance) return std::nullopt;
    return hit;
}

NavMeshPath NavMesh::CalculatePath(const Vector3& from, const Vector3& to) {
    NavigationModule* nav = NavigationModule::Instance();
    return nav ? nav->world().CalculatePath(from, to) : NavMeshPath{};
}

bool NavMesh::Rebuild() {
    NavigationModule* nav = NavigationModule::Instance();
    return nav && nav->Rebuild();
}

bool NavMesh::available() {
    NavigationModule* nav = NavigationModule::Instance();
    return nav && nav->world().hasMesh();
}
