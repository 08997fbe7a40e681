#pragma once
#include "platform/core/EnumTable.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Vector3.h"

KL_ENUM(ObstacleAvoidanceType, NoObstacleAvoidance, LowQualityObstacleAvoidance, MedQualityObstacleAvoidance,
        GoodQualityObstacleAvoidance, HighQualityObstacleAvoidance)

// A character that walks the navigation mesh among the other agents (steering, avoidance,
// separation). While enabled and on the mesh it owns its object's position when
// updatePosition is set: each frame, after the updates, it moves the transform (and turns it
// toward its velocity when updateRotation is set). Moving the transform from elsewhere warps the
// agent there. Stepped in game time, so bullet time slows it. Units: metres, seconds, degrees.
class NavMeshAgent : public MonoBehaviour {
public:
    float speed = 3.5f;            // top speed, m/s
    float acceleration = 8.0f;     // m/s², also used to brake
    float angularSpeed = 120.0f;   // turning of the transform, degrees per second
    float stoppingDistance = 0.0f; // stops this far from the destination
    float radius = 0.3f;
    float height = 1.8f;
    float baseOffset = 0.0f; // height of the transform above the mesh
    bool autoBraking = true; // slow down to stop at the destination
    bool updatePosition = true;
    bool updateRotation = true;
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::MedQualityObstacleAvoidance;

    // Placed on the mesh (placement happens on first use or in the next frame after enabling).
    bool isOnNavMesh() const;
    // Plans a path to the point on the mesh nearest `target`. False when the agent is off the
    // mesh or no mesh is near the target; the current path is then kept.
    bool SetDestination(const Vector3& target);
    Vector3 destination() const;
    // Along the path to its end; the straight distance while the path is being planned; 0
    // without a destination.
    float remainingDistance() const;
    bool hasPath() const;
    bool pathPending() const;
    bool isStopped() const;
    // Stops (braking) or resumes along the current path, which is kept.
    void SetIsStopped(bool stopped);
    void ResetPath();
    Vector3 velocity() const;
    // The agent's own position on the mesh (differs from the transform when updatePosition is off).
    Vector3 nextPosition() const;
    // Moves the agent to the point on the mesh nearest `position`, keeping its destination.
    bool Warp(const Vector3& position);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavWorld;
    // The agent's slot in the crowd and its own copy of its state.
    struct Slot {
        int index = -1; // crowd agent index, -1 while off the mesh
        bool placementTried = false;
        bool hasDestination = false;
        bool stopped = false;
        Vector3 position;
        Vector3 velocity;
        Vector3 requested;   // the destination as asked for
        Vector3 destination; // on the mesh
        Vector3 written;     // where the agent last put (or found) its transform
    };
    Slot& slot() { return mSlot; }
    const Slot& slot() const { return mSlot; }

    Slot mSlot;
};
