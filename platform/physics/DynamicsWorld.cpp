#include "platform/physics/DynamicsWorld.h"

namespace bc {

namespace {

bool same(const btVector3& a, const btVector3& b) {
    return a.x() == b.x() && a.y() == b.y() && a.z() == b.z();
}

}  // namespace

bool DynamicsWorld::samePose(const btTransform& a, const btTransform& b) {
    const btMatrix3x3& m = a.getBasis();
    const btMatrix3x3& n = b.getBasis();
    return same(a.getOrigin(), b.getOrigin()) && same(m[0], n[0]) && same(m[1], n[1]) && same(m[2], n[2]);
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    if (timeStep == btScalar(0)) return;
    // Every object, as Bullet does: a kinematic body has no mass, which Bullet files as static.
    const btVector3 zero(0, 0, 0);
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* rigid = btRigidBody::upcast(m_collisionObjects[i]);
        if (!rigid || !rigid->isKinematicObject() || rigid->getActivationState() == ISLAND_SLEEPING) continue;
        btRigidBody& body = *rigid;
        if (!samePose(body.getWorldTransform(), body.getInterpolationWorldTransform())) {
            body.saveKinematicState(timeStep);
            continue;
        }
        // Where it stood: at rest, as Bullet's own difference of two equal poses would say.
        if (!same(body.getLinearVelocity(), zero)) body.setLinearVelocity(zero);
        if (!same(body.getAngularVelocity(), zero)) body.setAngularVelocity(zero);
        if (!same(body.getInterpolationLinearVelocity(), zero)) body.setInterpolationLinearVelocity(zero);
        if (!same(body.getInterpolationAngularVelocity(), zero)) body.setInterpolationAngularVelocity(zero);
    }
}

void DynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        // As Bullet does: the awake ones (or all, when asked), less those whose box is already right.
        if ((m_forceUpdateAllAabbs || o->isActive()) && !boxPlaced(*o)) updateSingleAabb(o);
    }
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (getDispatchInfo().m_useContinuous && body->getCcdSquareMotionThreshold() != btScalar(0))
            createPredictiveContactsInternal(&body, 1, timeStep);
        else
            body->setHitFraction(1.f);
    }
}

}  // namespace bc
