#pragma once
#include <optional>

#include "platform/core/Vector3.h"
#include "platform/navigation/NavMeshPath.h"

// Queries on the current navigation mesh. Every query first applies a pending rebuild and
// obstacle changes, so it sees the mesh the agents will walk next.
class NavMesh {
public:
    // The point of the mesh nearest `point` within `maxDistance`; none when there is none.
    static std::optional<Vector3> SamplePosition(const Vector3& point, float maxDistance);
    static NavMeshPath CalculatePath(const Vector3& from, const Vector3& to);
    // Builds the mesh from the active scene's geometry now (a level was put in place).
    // False when there is no walkable geometry.
    static bool Rebuild();
    static bool available();
};
