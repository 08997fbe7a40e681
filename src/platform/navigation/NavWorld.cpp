#include "platform/navigation/internal/NavWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/internal/NavTileMesh.h"

namespace {

constexpr int kMaxQueryNodes = 2048;
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 64;
constexpr int kFirstCrowdSize = 64;
// How far around an agent the crowd looks for neighbours and walls, in agent radii. Smaller
// is cheaper; six radii (1.8 m for the default agent) still see a neighbour coming at full
// speed half a second ahead.
constexpr float kCollisionRangeRadii = 6.0f;
constexpr float kPathOptimizationRadii = 30.0f;
// A new destination this close to the current one slides the path end instead of replanning,
// so chasing a moving target every step stays cheap.
constexpr float kRetargetSlide = 2.0f;
constexpr float kSlideReach = 0.01f;
constexpr float kArrivedEpsilon = 0.01f;
const Vector3 kPlacementExtents{1.0f, 2.0f, 1.0f};
const Vector3 kTargetExtents{2.0f, 4.0f, 2.0f};

const float* F(const Vector3& v) {
    return &v.x;
}
Vector3 V(const float* f) {
    return {f[0], f[1], f[2]};
}

bool Pending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// An agent with nowhere to go and no speed to go at: the crowd steers it nowhere, and sampling
// velocities up to a speed of zero would only pick zero again, so it skips the sampling (its
// neighbours still see it and keep clear of it).
bool Resting(const dtCrowdAgent& ag) {
    return ag.targetState == DT_CROWDAGENT_TARGET_NONE && ag.desiredSpeed == 0.0f && ag.dvel[0] == 0.0f &&
           ag.dvel[1] == 0.0f && ag.dvel[2] == 0.0f;
}

// Avoidance qualities, cheapest first: how finely the crowd samples candidate velocities.
void SetAvoidanceParams(dtCrowd& crowd) {
    const unsigned char quality[4][3] = {{5, 1, 1}, {5, 2, 1}, {7, 2, 2}, {7, 3, 3}};
    dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
    for (int i = 0; i < 4; ++i) {
        p.velBias = 0.5f;
        p.adaptiveDivs = quality[i][0];
        p.adaptiveRings = quality[i][1];
        p.adaptiveDepth = quality[i][2];
        crowd.setObstacleAvoidanceParams(i, &p);
    }
}

} // namespace

struct NavWorld::Impl {
    NavTileMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    int capacity = 0;

    Impl() {
        filter.setIncludeFlags(0xffff);
        filter.setExcludeFlags(0);
    }
    ~Impl() { Free(); }
    void Free() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        crowd = nullptr;
        query = nullptr;
    }
    bool MakeCrowd(int size) {
        dtFreeCrowd(crowd);
        crowd = dtAllocCrowd();
        // Sets the neighbour grid's cell to three times this: coarse cells keep the neighbour
        // search to a few cells.
        float maxRadius = std::max(1.0f, mesh->settings().agentRadius);
        if (!crowd || !crowd->init(size, maxRadius, mesh->navMesh())) {
            dtFreeCrowd(crowd);
            crowd = nullptr;
            capacity = 0;
            return false;
        }
        SetAvoidanceParams(*crowd);
        capacity = size;
        return true;
    }
};

NavWorld::NavWorld() : mImpl(std::make_unique<Impl>()) {}
NavWorld::~NavWorld() = default;

bool NavWorld::hasMesh() const {
    return mImpl->crowd != nullptr;
}

void NavWorld::Attach(NavTileMesh* mesh) {
    for (NavMeshAgent* a : mAgents) {
        a->slot().index = -1;
        a->slot().placementTried = false;
    }
    Impl& m = *mImpl;
    m.Free();
    m.mesh = mesh;
    if (!mesh || !mesh->navMesh()) return;
    m.query = dtAllocNavMeshQuery();
    if (!m.query || dtStatusFailed(m.query->init(mesh->navMesh(), kMaxQueryNodes))) {
        m.Free();
        return;
    }
    if (!m.MakeCrowd(std::max<int>(kFirstCrowdSize, static_cast<int>(mAgents.size())))) m.Free();
}

std::optional<Vector3> NavWorld::Nearest(const Vector3& point, const Vector3& halfExtents) const {
    if (!mImpl->query) return std::nullopt;
    dtPolyRef ref = 0;
    Vector3 nearest;
    mImpl->query->findNearestPoly(F(point), F(halfExtents), &mImpl->filter, &ref, &nearest.x);
    if (!ref) return std::nullopt;
    return nearest;
}

NavMeshPath NavWorld::CalculatePath(const Vector3& from, const Vector3& to) const {
    NavMeshPath out;
    dtNavMeshQuery* q = mImpl->query;
    if (!q) return out;
    dtPolyRef startRef = 0, endRef = 0;
    Vector3 start, end;
    q->findNearestPoly(F(from), F(kTargetExtents), &mImpl->filter, &startRef, &start.x);
    q->findNearestPoly(F(to), F(kTargetExtents), &mImpl->filter, &endRef, &end.x);
    if (!startRef || !endRef) return out;
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    if (dtStatusFailed(
            q->findPath(startRef, endRef, F(start), F(end), &mImpl->filter, polys, &npolys, kMaxPathPolys)) ||
        npolys == 0) {
        return out;
    }
    bool partial = polys[npolys - 1] != endRef;
    // A partial path ends at the point of its last polygon nearest the target.
    if (partial) q->closestPointOnPoly(polys[npolys - 1], F(end), &end.x, nullptr);
    float corners[kMaxCorners * 3];
    int ncorners = 0;
    q->findStraightPath(F(start), F(end), polys, npolys, corners, nullptr, nullptr, &ncorners, kMaxCorners);
    for (int i = 0; i < ncorners; ++i)
        out.corners.push_back(V(&corners[i * 3]));
    out.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return out;
}

// Agents -------------------------------------------------------------------------------------

void NavWorld::Register(NavMeshAgent* agent) {
    if (std::find(mAgents.begin(), mAgents.end(), agent) != mAgents.end()) return;
    agent->slot() = {};
    mAgents.push_back(agent);
}

void NavWorld::Unregister(NavMeshAgent* agent) {
    auto it = std::find(mAgents.begin(), mAgents.end(), agent);
    if (it == mAgents.end()) return;
    Unplace(*agent);
    mAgents.erase(it);
}

bool NavWorld::EnsurePlaced(NavMeshAgent& agent) {
    auto& s = agent.slot();
    if (s.index >= 0) return true;
    if (!mImpl->crowd) return false;
    // An agent that found no mesh tries again only once its object has moved.
    Vector3 at = agent.transform()->position();
    if (s.placementTried && (at - s.written).sqrMagnitude() < 1e-8f) return false;
    s.placementTried = true;
    s.written = at;
    if (Place(agent, at - Vector3{0, agent.baseOffset, 0})) return true;
    Debug::LogWarning("Navigation: agent '{}' at ({:.2f}, {:.2f}, {:.2f}) is not near the navigation mesh",
                      agent.name(), at.x, at.y, at.z);
    return false;
}

bool NavWorld::Place(NavMeshAgent& agent, const Vector3& at) {
    Impl& m = *mImpl;
    auto& s = agent.slot();
    Vector3 extents{kPlacementExtents.x, std::max(kPlacementExtents.y, agent.height), kPlacementExtents.z};
    std::optional<Vector3> onMesh = Nearest(at, extents);
    if (!onMesh) return false;
    dtCrowdAgentParams params{};
    params.radius = agent.radius;
    params.height = agent.height;
    int index = m.crowd->addAgent(F(*onMesh), &params);
    if (index < 0 && Grow()) index = m.crowd->addAgent(F(*onMesh), &params);
    if (index < 0) return false;
    s.index = index;
    s.position = *onMesh;
    s.velocity = {};
    PushParams(agent);
    if (s.hasDestination) Replan(agent);
    return true;
}

// Plans again to the point asked for (not the one it was snapped to), so a destination in a
// doorway that a closed door hid becomes reachable once the door opens.
void NavWorld::Replan(NavMeshAgent& agent) {
    Impl& m = *mImpl;
    auto& s = agent.slot();
    dtPolyRef ref = 0;
    Vector3 target;
    m.query->findNearestPoly(F(s.requested), F(kTargetExtents), &m.filter, &ref, &target.x);
    if (!ref) return;
    s.destination = target;
    m.crowd->requestMoveTarget(s.index, ref, F(target));
}

void NavWorld::MeshChanged() {
    for (NavMeshAgent* a : mAgents) {
        if (a->slot().index >= 0 && a->slot().hasDestination) Replan(*a);
    }
}

void NavWorld::Unplace(NavMeshAgent& agent) {
    auto& s = agent.slot();
    if (s.index >= 0 && mImpl->crowd) mImpl->crowd->removeAgent(s.index);
    s.index = -1;
}

// The crowd has a fixed size: a bigger one takes every placed agent over.
bool NavWorld::Grow() {
    Impl& m = *mImpl;
    std::vector<NavMeshAgent*> placed;
    for (NavMeshAgent* a : mAgents) {
        if (a->slot().index >= 0) placed.push_back(a);
        a->slot().index = -1;
    }
    if (!m.MakeCrowd(m.capacity * 2)) {
        Debug::LogError("Navigation: could not grow the crowd past {} agents", placed.size());
        return false;
    }
    for (NavMeshAgent* a : placed)
        Place(*a, a->slot().position);
    return true;
}

bool NavWorld::SetDestination(NavMeshAgent& agent, const Vector3& target) {
    if (!EnsurePlaced(agent)) return false;
    Impl& m = *mImpl;
    auto& s = agent.slot();
    dtPolyRef ref = 0;
    Vector3 onMesh;
    m.query->findNearestPoly(F(target), F(kTargetExtents), &m.filter, &ref, &onMesh.x);
    if (!ref) return false;
    s.requested = target;
    s.destination = onMesh;
    s.hasDestination = true;
    dtCrowdAgent* ag = m.crowd->getEditableAgent(s.index);
    bool slid = false;
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0 &&
        dtVdist(ag->targetPos, F(onMesh)) < kRetargetSlide &&
        ag->corridor.moveTargetPosition(F(onMesh), m.query, &m.filter) &&
        dtVdist2D(ag->corridor.getTarget(), F(onMesh)) < kSlideReach) {
        ag->targetRef = ag->corridor.getLastPoly();
        dtVcopy(ag->targetPos, ag->corridor.getTarget());
        slid = true;
    }
    if (!slid) m.crowd->requestMoveTarget(s.index, ref, F(onMesh));
    return true;
}

void NavWorld::ResetPath(NavMeshAgent& agent) {
    auto& s = agent.slot();
    s.hasDestination = false;
    if (s.index >= 0) mImpl->crowd->resetMoveTarget(s.index);
}

bool NavWorld::Warp(NavMeshAgent& agent, const Vector3& position) {
    if (!mImpl->crowd) return false;
    auto& s = agent.slot();
    Vector3 extents{kPlacementExtents.x, std::max(kPlacementExtents.y, agent.height), kPlacementExtents.z};
    std::optional<Vector3> onMesh = Nearest(position, extents);
    if (!onMesh) return false;
    Unplace(agent);
    if (!Place(agent, *onMesh)) return false;
    if (agent.updatePosition) {
        agent.transform()->SetPosition(*onMesh + Vector3{0, agent.baseOffset, 0});
        s.written = agent.transform()->position();
    }
    return true;
}

bool NavWorld::HasPath(const NavMeshAgent& agent) const {
    const auto& s = agent.slot();
    if (s.index < 0 || !s.hasDestination) return false;
    return mImpl->crowd->getAgent(s.index)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavWorld::PathPending(const NavMeshAgent& agent) const {
    const auto& s = agent.slot();
    if (s.index < 0 || !s.hasDestination) return false;
    return Pending(mImpl->crowd->getAgent(s.index)->targetState);
}

float NavWorld::RemainingDistance(const NavMeshAgent& agent) const {
    const auto& s = agent.slot();
    if (!s.hasDestination) return 0;
    if (s.index < 0) return Vector3::Distance(s.position, s.destination);
    const dtCrowdAgent* ag = mImpl->crowd->getAgent(s.index);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return Vector3::Distance(V(ag->npos), s.destination);
    float corners[kMaxCorners * 3];
    int n = 0;
    const dtPathCorridor& c = ag->corridor;
    mImpl->query->findStraightPath(ag->npos, c.getTarget(), c.getPath(), c.getPathCount(), corners, nullptr,
                                   nullptr, &n, kMaxCorners);
    float d = 0;
    const float* from = ag->npos;
    for (int i = 0; i < n; ++i) {
        d += dtVdist(from, &corners[i * 3]);
        from = &corners[i * 3];
    }
    return d + dtVdist(from, c.getTarget());
}

// Stepping ------------------------------------------------------------------------------------

// Crowd parameters from the component's fields, each step (game code changes speed freely).
// The top speed also carries the stop: zero when stopped or within the stopping distance, and
// the braking curve sqrt(2 a d) on the last stretch so the agent halts where it should.
void NavWorld::PushParams(NavMeshAgent& agent) {
    auto& s = agent.slot();
    dtCrowdAgent* ag = mImpl->crowd->getEditableAgent(s.index);
    dtCrowdAgentParams p = ag->params;
    p.radius = agent.radius;
    p.height = agent.height;
    p.maxAcceleration = agent.acceleration;
    p.collisionQueryRange = std::max(agent.radius, 0.1f) * kCollisionRangeRadii;
    p.pathOptimizationRange = std::max(agent.radius, 0.1f) * kPathOptimizationRadii;
    p.separationWeight = 2.0f;
    p.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    int avoidance = static_cast<int>(agent.obstacleAvoidanceType);
    if (avoidance > 0 && !Resting(*ag)) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(avoidance - 1, 0, 3));
    p.queryFilterType = 0;
    float top = s.stopped ? 0.0f : agent.speed;
    if (ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
        float d = dtVdist(ag->npos, ag->cornerVerts);
        for (int i = 1; i < ag->ncorners; ++i)
            d += dtVdist(&ag->cornerVerts[(i - 1) * 3], &ag->cornerVerts[i * 3]);
        float left = d - agent.stoppingDistance;
        if (left <= kArrivedEpsilon)
            top = 0;
        else if (agent.autoBraking)
            top = std::min(top, std::sqrt(2.0f * agent.acceleration * left));
    }
    p.maxSpeed = top;
    mImpl->crowd->updateAgentParameters(s.index, &p);
}

void NavWorld::Step(float dt) {
    Impl& m = *mImpl;
    if (!m.crowd) return;
    for (NavMeshAgent* a : mAgents) {
        if (!EnsurePlaced(*a)) continue;
        auto& s = a->slot();
        // Someone else moved the transform the agent owns: the agent follows (a teleport).
        Vector3 now = a->transform()->position();
        if (a->updatePosition && (now - s.written).sqrMagnitude() > 1e-8f) {
            Unplace(*a);
            s.written = now;
            if (!Place(*a, now - Vector3{0, a->baseOffset, 0})) continue;
        }
        PushParams(*a);
    }
    if (dt > 0) m.crowd->update(dt, nullptr);
    for (NavMeshAgent* a : mAgents) {
        if (a->slot().index >= 0) WriteBack(*a, dt);
    }
}

void NavWorld::WriteBack(NavMeshAgent& agent, float dt) {
    auto& s = agent.slot();
    const dtCrowdAgent* ag = mImpl->crowd->getAgent(s.index);
    s.position = V(ag->npos);
    s.velocity = V(ag->vel);
    if (!agent.updatePosition) return;
    Transform* t = agent.transform();
    const Vector3 at = s.position + Vector3{0, agent.baseOffset, 0};
    Vector3 flat{s.velocity.x, 0, s.velocity.z};
    if (!agent.updateRotation || flat.sqrMagnitude() < 1e-4f || dt <= 0) {
        t->SetPosition(at);
    } else {
        // Position and turn in one write: the rig below is marked changed once.
        Quaternion to = Quaternion::LookRotation(flat);
        t->SetPositionAndRotation(at, Quaternion::RotateTowards(t->rotation(), to, agent.angularSpeed * dt));
    }
    s.written = t->position();
}
