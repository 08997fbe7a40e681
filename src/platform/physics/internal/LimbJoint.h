#pragma once
// A rag-doll ball joint with angle limits about three axes. Bullet's joint feeds the solver two
// rows for every limited angle on every step; a limb swinging well inside its range needs none.
// This one leaves out the rows of the angles that cannot reach a limit within the step.
#include <btBulletDynamicsCommon.h>

class LimbJoint : public btGeneric6DofSpring2Constraint {
public:
    LimbJoint(btRigidBody& a, btRigidBody& b, const btTransform& inA, const btTransform& inB);

    // The length of the coming step (seconds): how far ahead a limit is looked for.
    void SetStepTime(float seconds) { mStepTime = seconds; }
    void getInfo1(btConstraintInfo1* info) override;

private:
    float mStepTime = 0.02f;
};
