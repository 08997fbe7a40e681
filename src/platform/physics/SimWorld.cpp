#include "platform/physics/internal/SimWorld.h"

// The motion threshold gates Bullet's cutting sweep: it is lifted for the moves and put back.
void SimWorld::integrateTransforms(btScalar timeStep) {
    if (mClamp) {
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        return;
    }
    mThresholds.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getCcdMotionThreshold() <= 0) continue;
        mThresholds.emplace_back(body, body->getCcdMotionThreshold());
        body->setCcdMotionThreshold(0);
    }
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    for (const auto& [body, threshold] : mThresholds)
        body->setCcdMotionThreshold(threshold);
}
