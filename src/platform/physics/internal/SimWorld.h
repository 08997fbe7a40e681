#pragma once
// Bullet's world with a choice of how fast continuous bodies are kept from passing through
// things. Bullet sweeps each of them twice a step: once to add a contact ahead of it for the
// solver (which stops it at what it would hit) and once more to cut its motion short at the
// first hit. With the first alone the solver already stops it, so the second can be skipped.
#include <btBulletDynamicsCommon.h>

#include <vector>

class SimWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void SetMotionClamping(bool clamp) { mClamp = clamp; }

protected:
    void integrateTransforms(btScalar timeStep) override;

private:
    bool mClamp = true;
    std::vector<std::pair<btRigidBody*, btScalar>> mThresholds; // reused from step to step
};
