/*
 * Answers whether two objects may meet, first for a broadphase pair and then for pairs of child
 * shapes inside compounds. Both routes end in allowed(), so a compound's parts follow the same
 * body and layer rules as whole objects.
 */
#include "platform/physics/PairFilter.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "platform/physics/SimObject.h"

namespace bc {

namespace {
bool childShapesMeet(const btCollisionShape* a, const btCollisionShape* b) {
    return PairFilter::allowed(a->getUserPointer(), b->getUserPointer());
}
}  // namespace

bool PairFilter::allowed(const void* userA, const void* userB) {
    if (!userA || !userB) return true;
    const auto* a = static_cast<const SimObject*>(userA);
    const auto* b = static_cast<const SimObject*>(userB);
    // Two colliders without a body both have null here, which must not count as sharing one.
    if (a->body && a->body == b->body) return false;
    // A negative layer on either side skips the matrix.
    if (a->layer >= 0 && b->layer >= 0 && !((a->collidesWith >> b->layer) & 1u)) return false;
    return true;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    // Each side's mask has to accept the other's group.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    return allowed(a->getUserPointer(), b->getUserPointer());
}

void PairFilter::installChildShapeCallbacks() {
    gCompoundChildShapePairCallback = &childShapesMeet;
    gCompoundCompoundChildShapePairCallback = &childShapesMeet;
}

}  // namespace bc
