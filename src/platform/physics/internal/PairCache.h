#pragma once
// Bullet's hashed pair cache with the two passes a removed body costs (its pairs' contact tests
// given back, then its pairs dropped) run as plain loops over the pair list instead of through a
// callback per pair. Each pass still looks at every pair, so a crowd whose bodies come and go
// pays for each removal in proportion to all the pairs of the room: the loops make that pass
// several times cheaper, in the same order as Bullet's, so the pair list ends up the same.
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

class PairCache : public btHashedOverlappingPairCache {
public:
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
};
