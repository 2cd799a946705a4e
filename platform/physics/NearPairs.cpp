#include "platform/physics/NearPairs.h"

#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

namespace bc {

namespace {

bool compound(const btBroadphaseProxy* p) {
    return static_cast<const btCollisionObject*>(p->m_clientObject)->getCollisionShape()->isCompound();
}

// Whether the two boxes stay apart when one is grown by the margin on every side.
bool apart(const btBroadphaseProxy* a, const btBroadphaseProxy* b, btScalar margin) {
    const btVector3 m(margin, margin, margin);
    return !TestAabbAgainstAabb2(a->m_aabbMin - m, a->m_aabbMax + m, b->m_aabbMin, b->m_aabbMax);
}

}  // namespace

void NearPairs::install(btCollisionDispatcher& dispatcher) {
    dispatcher.setNearCallback(&NearPairs::nearCallback);
}

bool NearPairs::idle(const btBroadphasePair& pair) {
    // No algorithm yet: Bullet makes it in this pass, and some make their manifold with it.
    if (!pair.m_algorithm) return false;
    const btBroadphaseProxy* a = pair.m_pProxy0;
    const btBroadphaseProxy* b = pair.m_pProxy1;
    if (!apart(a, b, 0)) return false;
    // Only Bullet's pass over a pair makes or drops its manifolds: one that held none after its last pass
    // holds none now, without asking its algorithm.
    if (pair.m_internalTmpValue == kQuiet) return true;
    thread_local btManifoldArray manifolds;
    // A compound apart from the other releases its parts' algorithms, manifolds and all, even empty ones.
    if (list(pair, manifolds)) return manifolds.size() == 0;
    // A plain pair keeps its one manifold as long as the pair: an empty one stays empty while the objects
    // are further apart than the distance at which it takes points.
    for (int i = 0; i < manifolds.size(); ++i)
        if (manifolds[i]->getNumContacts() > 0 || !apart(a, b, manifolds[i]->getContactBreakingThreshold()))
            return false;
    return true;
}

bool NearPairs::list(const btBroadphasePair& pair, btManifoldArray& manifolds) {
    manifolds.resize(0);
    const bool partsA = compound(pair.m_pProxy0), partsB = compound(pair.m_pProxy1);
    // Two compounds of few parts are walked as one compound against the other: their parts' algorithms
    // are the plain compound's, which the pair's own listing leaves out.
    if (partsA && partsB)
        static_cast<btCompoundCompoundCollisionAlgorithm*>(pair.m_algorithm)
            ->btCompoundCollisionAlgorithm::getAllContactManifolds(manifolds);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    return partsA || partsB;
}

void NearPairs::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
    if (idle(pair)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    thread_local btManifoldArray manifolds;
    pair.m_internalTmpValue = pair.m_algorithm && list(pair, manifolds) && manifolds.size() == 0 ? kQuiet : 0;
}

}  // namespace bc
