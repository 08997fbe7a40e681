#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <random>

#include "platform/physics/internal/SphereBoxCast.h"

namespace {

struct Touch {
    bool hit = false;
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0};
};

// A box shaped and placed as the world makes a crate's: a margin of 0.04 on its half extents.
class SphereBoxCastTest : public ::testing::Test {
protected:
    SphereBoxCastTest() : mBox(btVector3(0.5f, 0.3f, 0.2f)) {
        mBox.setMargin(0.04f);
        mObject.setCollisionShape(&mBox);
        Place(btTransform::getIdentity());
    }
    void Place(const btTransform& pose) { mObject.setWorldTransform(pose); }

    // Bullet's own cast of the sphere at the box, as the sweep ahead makes it.
    Touch Bullet(const btVector3& from, const btVector3& to, btScalar radius) {
        btSphereShape sphere(radius);
        btCollisionWorld::ClosestConvexResultCallback result(from, to);
        btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
        btCollisionWorld::objectQuerySingle(&sphere, a, b, &mObject, &mBox, mObject.getWorldTransform(),
                                            result, 0);
        return {result.hasHit(), result.m_closestHitFraction, result.m_hitNormalWorld};
    }
    // The closed-form cast; a touch while moving away from the box counts as none, as in
    // Bullet's cast.
    Touch ClosedForm(const btVector3& from, const btVector3& to, btScalar radius) {
        SphereBoxCast::Hit hit;
        if (!SphereBoxCast::Cast(from, to, radius, mBox, mObject.getWorldTransform(), hit)) return {};
        if (hit.normal.dot(to - from) >= 0) return {};
        return {true, hit.fraction, hit.normal};
    }
    // How far the sphere at the share of its path is from the box's rounded surface.
    btScalar Gap(const btVector3& from, const btVector3& to, btScalar radius, btScalar fraction) const {
        btVector3 p = mObject.getWorldTransform().invXform(from + (to - from) * fraction);
        btVector3 core = p, half = mBox.getHalfExtentsWithoutMargin();
        core.setMax(-half);
        core.setMin(half);
        return (p - core).length() - radius - mBox.getMargin();
    }
    // Bullet's cast stops within a millimetre of the surface; the closed form at it, no earlier.
    void ExpectSameTouch(const btVector3& from, const btVector3& to, btScalar radius, const Touch& bullet,
                         const Touch& mine) {
        EXPECT_GE(mine.fraction, bullet.fraction - 1e-5f);
        EXPECT_LT(Gap(from, to, radius, bullet.fraction), 0.0015f);
        if (mine.fraction > 0) {
            EXPECT_NEAR(Gap(from, to, radius, mine.fraction), 0, 1e-4f);
        }
        EXPECT_GT(mine.normal.dot(bullet.normal), 0.98f);
    }
    void ExpectSame(const btVector3& from, const btVector3& to, btScalar radius) {
        Touch bullet = Bullet(from, to, radius), mine = ClosedForm(from, to, radius);
        ASSERT_EQ(mine.hit, bullet.hit);
        if (mine.hit) ExpectSameTouch(from, to, radius, bullet, mine);
    }

    btBoxShape mBox;
    btCollisionObject mObject;
};

} // namespace

TEST_F(SphereBoxCastTest, TouchesFacesEdgesAndCornersWhereBulletsCastDoes) {
    struct Case {
        const char* what;
        btVector3 from, to;
        bool hit;
        btScalar fraction;
    } cases[] = {
        {"face head-on", {-2, 0, 0}, {0, 0, 0}, true, (2 - 0.55f) / 2},
        {"face aslant", {-1.5f, 0.6f, 0}, {0, 0, 0.1f}, true, -1},
        {"edge", {-1, 1, 0}, {0, 0, 0}, true, -1},
        {"corner", {-1, 1, 1}, {0, 0, 0}, true, -1},
        {"past a rounded corner", {-0.9f, 0.41f, 0.7f}, {-0.9f, 0.41f, -0.7f}, false, -1},
        {"beside a face", {-2, 0.5f, 0}, {2, 0.5f, 0}, false, -1},
        {"starting inside, moving in", {-0.45f, 0, 0}, {0.2f, 0, 0}, true, 0},
        {"touching, moving away", {-0.56f, 0, 0}, {-1.5f, 0, 0}, false, -1},
        {"stopping short", {-2, 0, 0}, {-0.7f, 0, 0}, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Touch mine = ClosedForm(c.from, c.to, 0.05f);
        EXPECT_EQ(mine.hit, c.hit);
        if (c.hit && c.fraction >= 0) {
            EXPECT_NEAR(mine.fraction, c.fraction, 1e-4f);
        }
        ExpectSame(c.from, c.to, 0.05f);
    }
}

// Paths from all sides at a turned box: both casts agree on every path but those that pass
// within a couple of millimetres of the surface, where either may tell a graze.
TEST_F(SphereBoxCastTest, AgreesWithBulletsCastOnPathsAtATurnedBox) {
    Place(btTransform(btQuaternion(btVector3(0.3f, 1, 0.2f).normalized(), 0.7f), btVector3(1, 2, 3)));
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(-1.2f, 1.2f), size(0.02f, 0.2f);
    int grazes = 0;
    for (int i = 0; i < 3000; ++i) {
        btVector3 from = btVector3(1, 2, 3) + btVector3(at(random), at(random), at(random)) * 1.5f;
        btVector3 to = btVector3(1, 2, 3) + btVector3(at(random), at(random), at(random)) * 0.8f;
        btScalar r = size(random);
        Touch bullet = Bullet(from, to, r), mine = ClosedForm(from, to, r);
        if (mine.hit != bullet.hit) {
            // A graze: a sphere a little smaller misses, a little larger touches.
            EXPECT_FALSE(ClosedForm(from, to, r - 0.002f).hit && ClosedForm(from, to, r + 0.002f).hit &&
                         !mine.hit)
                << i;
            ++grazes;
            continue;
        }
        if (!mine.hit) continue;
        SCOPED_TRACE(i);
        ExpectSameTouch(from, to, r, bullet, mine);
    }
    EXPECT_LT(grazes, 30);
}
