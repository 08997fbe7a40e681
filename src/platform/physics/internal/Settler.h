#pragma once
// Each step, before the solver, from the last step's contacts: a slow body touching something
// loses settleDamping of its velocity per second, a tumbling box contactAngularDamping of its
// spin, and only a body at rest (touching something, or part of a rig, and not gathering speed)
// counts its time towards sleep (see PhysicsSettings).
#include <vector>

struct PhysicsSettings;
struct PhysObject;

class Settler {
public:
    // `bodies`: the world's dynamic bodies (its write order).
    static void Settle(const PhysicsSettings& settings, const std::vector<PhysObject*>& bodies);

private:
    static void CheckGatheringSpeed(const PhysicsSettings& settings, PhysObject& o);
};
