#include <gtest/gtest.h>

#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include <memory>

#include "platform/physics/internal/BoxBoxAlgorithm.h"

namespace {

// A 0.5 m crate on a 2 x 0.5 x 2 platform (top face at y = 0.25), moved a little at a time: the
// box pair that keeps its last result against Bullet's own box pair, which tests every pose,
// both stepped along with the moves.
class BoxBoxAlgorithmTest : public ::testing::Test {
protected:
    BoxBoxAlgorithmTest() : mDispatcher(&mConfig) {
        mDispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &mCreate);
        mPlatform.setCollisionShape(&mPlatformShape);
        mCrate.setCollisionShape(&mCrateShape);
    }

    struct Result {
        int points = 0;
        btScalar deepest = 0;
    };

    static Result Read(const btPersistentManifold& m) {
        Result r{m.getNumContacts(), 0};
        for (int i = 0; i < m.getNumContacts(); ++i)
            r.deepest = btMin(r.deepest, m.getContactPoint(i).getDistance());
        return r;
    }

    // One step of the kept pair at the crate's present pose.
    Result Kept() {
        const btCollisionObjectWrapper a(nullptr, &mPlatformShape, &mPlatform, mPlatform.getWorldTransform(),
                                         -1, -1);
        const btCollisionObjectWrapper b(nullptr, &mCrateShape, &mCrate, mCrate.getWorldTransform(), -1, -1);
        if (!mKept) mKept = mDispatcher.findAlgorithm(&a, &b, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        btManifoldResult out(&a, &b);
        mKept->processCollision(&a, &b, mInfo, &out);
        btManifoldArray manifolds;
        mKept->getAllContactManifolds(manifolds);
        return Read(*manifolds[0]);
    }

    // One step of Bullet's box pair at the same pose.
    Result Fresh() {
        const btCollisionObjectWrapper a(nullptr, &mPlatformShape, &mPlatform, mPlatform.getWorldTransform(),
                                         -1, -1);
        const btCollisionObjectWrapper b(nullptr, &mCrateShape, &mCrate, mCrate.getWorldTransform(), -1, -1);
        if (!mBullet) {
            btCollisionAlgorithmConstructionInfo ci(&mDispatcher, 0);
            mBullet = std::make_unique<btBoxBoxCollisionAlgorithm>(nullptr, ci, &a, &b);
        }
        btManifoldResult out(&a, &b);
        mBullet->processCollision(&a, &b, mInfo, &out);
        btManifoldArray manifolds;
        mBullet->getAllContactManifolds(manifolds);
        return Read(*manifolds[0]);
    }

    void TearDown() override {
        mBullet.reset();
        if (!mKept) return;
        mKept->~btCollisionAlgorithm();
        mDispatcher.freeCollisionAlgorithm(mKept);
    }

    btDefaultCollisionConfiguration mConfig;
    btCollisionDispatcher mDispatcher;
    BoxBoxAlgorithm::CreateFunc mCreate;
    btBoxShape mPlatformShape{btVector3(1, 0.25f, 1)};
    btBoxShape mCrateShape{btVector3(0.25f, 0.25f, 0.25f)};
    btCollisionObject mPlatform, mCrate;
    btDispatcherInfo mInfo;
    btCollisionAlgorithm* mKept = nullptr;
    std::unique_ptr<btBoxBoxCollisionAlgorithm> mBullet;
};

// Moved in steps too small to test afresh (0.4 mm, 0.3 degrees), the crate slides off the
// platform's edge, sinks and tips, and turns on its face: the kept result is never more than 1 mm
// off Bullet's in depth, and holds as many points as Bullet's at nearly every step (the two
// manifolds may keep different points of the ones found).
TEST_F(BoxBoxAlgorithmTest, KeptResultFollowsSmallMovesAsAFreshTestDoes) {
    struct Move {
        const char* name;
        btVector3 shift;    // per step
        btVector3 turnAxis; // turned about by 0.3 degrees a step, or not at all when zero
        int steps;
    } moves[] = {
        {"slides over the edge", {0.0004f, 0, 0}, {0, 0, 0}, 2500},
        {"sinks in", {0, -0.0004f, 0}, {0, 0, 0}, 20},
        {"tips about the edge", {0, 0, 0}, {0, 0, 1}, 60},
        {"turns on the face", {-0.0004f, 0, 0}, {0, 1, 0}, 200},
    };
    btTransform pose(btQuaternion::getIdentity(), btVector3(0, 0.5f, 0));
    int stepsApart = 0, step = 0;
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        for (int i = 0; i < m.steps; ++i, ++step) {
            pose.setOrigin(pose.getOrigin() + m.shift);
            if (!m.turnAxis.isZero())
                pose.setRotation(btQuaternion(m.turnAxis, btRadians(0.3f)) * pose.getRotation());
            mCrate.setWorldTransform(pose);
            const Result fresh = Fresh();
            const Result kept = Kept();
            stepsApart += kept.points != fresh.points;
            EXPECT_NEAR(kept.deepest, fresh.deepest, 1e-3f) << "step " << step;
        }
    }
    EXPECT_LT(stepsApart, step / 20) << stepsApart << " of " << step << " steps";
}

} // namespace
