#pragma once
// Each step, before the solver: every limb joint takes jointDamping per second of the spin of one
// limb against the next, by equal and opposite impulses at its pivot (see PhysicsSettings).
#include <memory>
#include <vector>

struct PhysicsSettings;
struct PhysJoint;
struct PhysObject;

class JointDamper {
public:
    // `bodies`: the world's dynamic bodies (its write order); `joints`: all its joints.
    static void Damp(const PhysicsSettings& settings, const std::vector<PhysObject*>& bodies,
                     const std::vector<std::unique_ptr<PhysJoint>>& joints, float dt);

private:
    static void MarkAnchoredBodies(const std::vector<PhysObject*>& bodies,
                                   const std::vector<std::unique_ptr<PhysJoint>>& joints);
};
