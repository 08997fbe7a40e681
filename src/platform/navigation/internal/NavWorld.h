#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/navigation/NavMeshPath.h"

class NavMeshAgent;
class NavTileMesh;

// The walking side of navigation: path queries on the built mesh and the crowd that steers the
// agents over it. Internal to the navigation layer; NavigationModule owns one.
class NavWorld {
public:
    NavWorld();
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // Starts over on `mesh` (null: no mesh). Agents leave the old crowd and are placed again on
    // their next use, keeping their destinations.
    void Attach(NavTileMesh* mesh);
    bool hasMesh() const;

    std::optional<Vector3> Nearest(const Vector3& point, const Vector3& halfExtents) const;
    NavMeshPath CalculatePath(const Vector3& from, const Vector3& to) const;

    void Register(NavMeshAgent* agent);
    void Unregister(NavMeshAgent* agent);
    bool EnsurePlaced(NavMeshAgent& agent);
    bool SetDestination(NavMeshAgent& agent, const Vector3& target);
    void ResetPath(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, const Vector3& position);
    float RemainingDistance(const NavMeshAgent& agent) const;
    bool HasPath(const NavMeshAgent& agent) const;
    bool PathPending(const NavMeshAgent& agent) const;
    int agentCount() const { return static_cast<int>(mAgents.size()); }

    // Obstacles re-carved some tiles: agents with a destination plan again.
    void MeshChanged();

    // One step of the crowd in game seconds, then the agents' transforms follow.
    void Step(float dt);

private:
    struct Impl;
    bool Place(NavMeshAgent& agent, const Vector3& at);
    void Unplace(NavMeshAgent& agent);
    void Replan(NavMeshAgent& agent);
    bool Grow();
    void PushParams(NavMeshAgent& agent);
    void WriteBack(NavMeshAgent& agent, float dt);

    std::unique_ptr<Impl> mImpl;
    std::vector<NavMeshAgent*> mAgents;
};
