#pragma once

class Collider;
class PlayerController;
class Transform;

// The states' target: the current level run's player, its transform and the collider on its
// object (each null when there is no player).
namespace RoleTarget {
PlayerController* Player();
Transform* Trans();
Collider* Body();
} // namespace RoleTarget
