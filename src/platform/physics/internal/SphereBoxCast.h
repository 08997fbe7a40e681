#pragma once
// A sphere moved along a straight path at a box shape, in closed form. Bullet takes a box shape
// as its core box grown by its margin (rounded edges and corners) and steps a cast towards it
// until the two are within a millimetre; here the path's first touch of the core box grown by
// both radii is found at once: the faces by the planes, the edges and corners as capsules.
#include <btBulletCollisionCommon.h>

class SphereBoxCast {
public:
    struct Hit {
        btScalar fraction = 1; // share of the path at the touch
        btVector3 normal;      // from the box towards the sphere's centre, world space
        btVector3 point;       // on the box's surface, world space
    };

    // False where the sphere does not touch the box on the path. A sphere starting inside the
    // box touches it at 0 with the normal of the nearest face.
    static bool Cast(const btVector3& from, const btVector3& to, btScalar radius, const btBoxShape& box,
                     const btTransform& pose, Hit& hit);
};
