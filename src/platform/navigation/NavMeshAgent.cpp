/*
 * The component side of a navigation agent: enabling and disabling it joins and leaves the
 * NavigationModule, and path calls go through WorldFor to the NavWorld. Both sides share mSlot,
 * which simple getters such as velocity and isStopped read without asking the world.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/core/Reflect.h"
#include "platform/navigation/NavigationModule.h"
#include "platform/navigation/internal/NavWorld.h"

KL_REGISTER(NavMeshAgent, MonoBehaviour) {
    t.Field("speed", &NavMeshAgent::speed).Min(0);
    t.Field("acceleration", &NavMeshAgent::acceleration).Min(0);
    t.Field("angularSpeed", &NavMeshAgent::angularSpeed).Min(0);
    t.Field("stoppingDistance", &NavMeshAgent::stoppingDistance).Min(0);
    t.Field("radius", &NavMeshAgent::radius).Range(0, 10);
    t.Field("height", &NavMeshAgent::height).Range(0.01, 20);
    t.Field("baseOffset", &NavMeshAgent::baseOffset);
    t.Field("autoBraking", &NavMeshAgent::autoBraking);
    t.Field("updatePosition", &NavMeshAgent::updatePosition);
    t.Field("updateRotation", &NavMeshAgent::updateRotation);
    t.Field("obstacleAvoidanceType", &NavMeshAgent::obstacleAvoidanceType);
}

namespace {

// The world with a pending rebuild applied; null when no engine runs or the agent is not
// enabled (a disabled agent has no place in the crowd).
NavWorld* WorldFor(const NavMeshAgent& agent) {
    if (!agent.isActiveAndEnabled()) return nullptr;
    NavigationModule* nav = NavigationModule::Instance();
    return nav ? &nav->world() : nullptr;
}

} // namespace

void NavMeshAgent::OnEnable() {
    if (auto* nav = NavigationModule::Instance()) nav->AddAgent(this);
}

void NavMeshAgent::OnDisable() {
    if (auto* nav = NavigationModule::Instance()) nav->RemoveAgent(this);
}

bool NavMeshAgent::isOnNavMesh() const {
    NavWorld* w = WorldFor(*this);
    // Asking can itself place the agent, which changes its slot, hence the const_cast in a const
    // method.
    return w && w->EnsurePlaced(const_cast<NavMeshAgent&>(*this));
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    NavWorld* w = WorldFor(*this);
    return w && w->SetDestination(*this, target);
}

Vector3 NavMeshAgent::destination() const {
    // Without a destination this is the agent's own position, so callers get a usable point.
    return mSlot.hasDestination ? mSlot.destination : nextPosition();
}

float NavMeshAgent::remainingDistance() const {
    NavWorld* w = WorldFor(*this);
    // A disabled agent also reports 0, so 0 alone does not prove arrival.
    return w ? w->RemainingDistance(*this) : 0.0f;
}

bool NavMeshAgent::hasPath() const {
    NavWorld* w = WorldFor(*this);
    return w && w->HasPath(*this);
}

bool NavMeshAgent::pathPending() const {
    NavWorld* w = WorldFor(*this);
    return w && w->PathPending(*this);
}

bool NavMeshAgent::isStopped() const {
    return mSlot.stopped;
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    // Only the flag changes, so this works on a disabled agent too and leaves the destination
    // alone.
    mSlot.stopped = stopped;
}

void NavMeshAgent::ResetPath() {
    if (NavWorld* w = WorldFor(*this)) w->ResetPath(*this);
    // Cleared even when there is no world, so a disabled agent forgets its destination as well.
    mSlot.hasDestination = false;
}

Vector3 NavMeshAgent::velocity() const {
    // An index below 0 means off the mesh, where the velocity left in the slot does not count.
    return mSlot.index >= 0 ? mSlot.velocity : Vector3{};
}

Vector3 NavMeshAgent::nextPosition() const {
    // Off the mesh the point is derived from the transform: at y = 1.5 with a baseOffset of 0.5 it
    // is y = 1.
    return mSlot.index >= 0 ? mSlot.position : transform()->position() - Vector3{0, baseOffset, 0};
}

bool NavMeshAgent::Warp(const Vector3& position) {
    NavWorld* w = WorldFor(*this);
    return w && w->Warp(*this, position);
}
