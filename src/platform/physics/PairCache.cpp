#include "platform/physics/internal/PairCache.h"

namespace {
bool Holds(const btBroadphasePair& pair, const btBroadphaseProxy* proxy) {
    return pair.m_pProxy0 == proxy || pair.m_pProxy1 == proxy;
}
} // namespace

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        if (Holds(pairs[i], proxy)) cleanOverlappingPair(pairs[i], dispatcher);
    }
}

// As Bullet's pass: a removed pair's place is taken by the last one, which is looked at next.
void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    for (int i = 0; i < pairs.size();) {
        if (Holds(pairs[i], proxy))
            removeOverlappingPair(pairs[i].m_pProxy0, pairs[i].m_pProxy1, dispatcher);
        else
            ++i;
    }
}
