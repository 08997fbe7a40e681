#pragma once
#include "platform/core/EnumTable.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Vector3.h"

KL_ENUM(NavMeshObstacleShape, Capsule, Box)

// Something agents must walk around (a closed door, a crate). With carving on, it cuts its
// shape, grown by the agent radius, out of the navigation mesh while enabled, so paths go
// around it or stop in front of it. With carveOnlyStationary, carving is lifted while it moves
// and comes back once it has stood still (within carvingMoveThreshold) for
// carvingTimeToStationary seconds of game time; an obstacle that has not moved since it was
// enabled carves at once. Disabling it opens the way in the same frame.
class NavMeshObstacle : public MonoBehaviour {
public:
    NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
    Vector3 center;                // local to the transform
    Vector3 size = Vector3::one(); // box, local (scaled by the transform)
    float radius = 0.5f;           // capsule
    float height = 2.0f;           // capsule
    bool carving = false;
    bool carveOnlyStationary = true;
    float carvingMoveThreshold = 0.1f;
    float carvingTimeToStationary = 0.5f;

    // Carved into the current mesh right now.
    bool isCarving() const { return mCarve != 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationModule;
    // The carve handle and the pose it was made at; where and since when it stands still.
    unsigned mCarve = 0;
    Vector3 mCarvedAt;
    float mCarvedYaw = 0;
    Vector3 mStillAt;
    float mStillYaw = 0;
    float mStillTime = 0;
    bool mSeen = false; // looked at since it was enabled
    bool mFresh = true; // not moved since then
};
