#pragma once
// A rag-doll limb joint for the solver: the anchor held by three rows, and each of the three
// angles of B's frame against A's (x-y-z Euler angles: twist, swing, second swing) either locked
// (a knee's twist and second swing: then it is held as a hinge) or kept within a range. Its rows
// follow Bullet's 6-DoF joint, but the frames are worked out once a step, and a range's end gets
// a row only while the limb can reach it within the step: a limb swinging well inside its range
// costs the solver three rows.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/internal/Columns.h"

class JointRows;

class LimbJoint : public btTypedConstraint {
public:
    // Its constraint type: one of its own, past Bullet's.
    static constexpr btTypedConstraintType kType = MAX_CONSTRAINT_TYPE;

    // Frames local to each body; an angle whose lower limit equals its upper one is locked.
    LimbJoint(btRigidBody& a, btRigidBody& b, const btTransform& inA, const btTransform& inB,
              const btVector3& lower, const btVector3& upper);

    // The length of the coming step (seconds): how far ahead a limit is looked for.
    void SetStepTime(float seconds) { mStepTime = seconds; }
    // The anchor point, local to A.
    const btVector3& anchorInA() const { return mInA.getOrigin(); }

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    // The rows of getInfo2 written straight into the solver's pool, finished (after getInfo1).
    void WriteRows(JointRows& rows);
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

private:
    // What getInfo1 found for the step, read back by getInfo2.
    struct Angle {
        btVector3 axis;  // the direction its rows act in
        float lowError;  // angle past the lower limit (>= 0 inside the range)
        float highError; // angle past the upper limit (<= 0 inside the range)
        float rate;      // the angle's rate, as the rows measure it
        bool locked;
        bool low, high; // a row for the end this step
    };
    void Measure();
    // Each row in turn, angle rows first: its angle (0-2) or anchor axis (3-5), the constraint
    // error it closes and its impulse's range.
    template <class Row> void EachRow(float fps, float erp, Row&& row) const;
    // The anchor rows' angular parts, for A and for B.
    void AnchorTurns(simd::Lanes turnA[3], simd::Lanes turnB[3]) const;

    btTransform mInA, mInB;
    btVector3 mLocalA[3], mLocalB[2]; // the frames' axes (x, y, z and x, y) local to each body
    btVector3 mLower, mUpper;
    // Only the swing free: a knee or an elbow, held as a hinge about the frame's y axis (the
    // middle Euler angle would lose its meaning near its quarter turn).
    bool mHinge;
    float mStepTime = 0.02f;
    float mErp = 0.2f; // the solver's error reduction, as last seen

    Angle mAngles[3];
    btVector3 mAxesA[3];    // A's frame axes in world space
    btVector3 mArmA, mArmB; // from each body's centre to its anchor point
    btVector3 mOffset;      // B's anchor point from A's, in A's frame
};
