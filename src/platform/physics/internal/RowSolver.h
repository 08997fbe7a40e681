#pragma once
// The world's constraint solver: Bullet's sequential impulse solver with rows solved, and joint
// and contact rows set up, four lanes at a time (the packaged library is built without vector
// code) and pools sized ahead for the whole world, so a step that wakes everything at once does
// not grow them mid-step.
#include <btBulletDynamicsCommon.h>

class RowSolver : public btSequentialImpulseConstraintSolver {
public:
    // Off, it solves as Bullet's own solver does and grows its pools as they fill.
    explicit RowSolver(bool vector) : mVector(vector) {}
    // Room for a step where every body is awake: its bodies, its joints' rows and a few
    // contacts per body. Grows only.
    void Reserve(int bodies, int joints, int jointRows);

protected:
    btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                  btPersistentManifold** manifolds, int numManifolds,
                                  btTypedConstraint** constraints, int numConstraints,
                                  const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;

    void convertBodies(btCollisionObject** bodies, int numBodies, const btContactSolverInfo& info) override;
    void convertContacts(btPersistentManifold** manifolds, int numManifolds,
                         const btContactSolverInfo& info) override;

#if defined(__SSE2__)
    void convertJoints(btTypedConstraint** constraints, int numConstraints,
                       const btContactSolverInfo& info) override;
#endif

private:
    class ContactRows; // a step's contact set-up, in the source
#if defined(__SSE2__)
    void ConvertJoint(btSolverConstraint* rows, btTypedConstraint* c, int count, int idA, int idB,
                      const btContactSolverInfo& info);
#endif
    bool mVector;
};
