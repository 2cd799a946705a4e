/*
 * Connects the component to its Bullet body, reached through body_ or PhysicsScene::ready. Getters
 * read the live body when there is one and otherwise fall back on the stored velocities or the
 * transform. Setters store the value as well as passing it on, while pushes need a dynamic body
 * and are dropped without one. Angular velocity is in degrees on this side and radians on
 * Bullet's, so it is converted at each crossing.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BodyProxy.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

btVector3 toBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// A dynamic body ready for a push; null for a kinematic or unsimulated one.
btRigidBody* pushable(Rigidbody& rb) {
    btRigidBody* r = PhysicsScene::ready(rb);
    if (!r || r->isStaticOrKinematicObject()) return nullptr;
    // A sleeping body is not simulated, so a push would have no effect until something else woke
    // it.
    r->activate(true);
    return r;
}

// A force mode as Bullet takes it: a force over the step or an impulse now, with the mass weighed in.
struct Push {
    btVector3 amount;
    bool impulse;
};
// Bullet divides forces and impulses by the mass, so the two modes that ignore mass are multiplied
// by it first. With 2 kg, a VelocityChange of 3 becomes an impulse of 6, which Bullet turns back
// into 3 m/s. An inverse mass of 0 makes those two modes push with nothing.
Push weigh(const btRigidBody& r, const glm::vec3& f, ForceMode mode) {
    const btScalar mass = r.getInvMass() > 0 ? 1.f / r.getInvMass() : 0.f;
    switch (mode) {
        case ForceMode::Acceleration:
            return {toBt(f) * mass, false};
        case ForceMode::Impulse:
            return {toBt(f), true};
        case ForceMode::VelocityChange:
            return {toBt(f) * mass, true};
        case ForceMode::Force:
            break;
    }
    return {toBt(f), false};
}

// Angular acceleration (radians per second squared) as the torque that gives it, for this body's inertia.
btVector3 torqueFor(const btRigidBody& r, const btVector3& accel) {
    const btMatrix3x3& basis = r.getWorldTransform().getBasis();
    // A vector times a matrix multiplies by the transpose, which for a rotation is the inverse.
    const btVector3 local = accel * basis;  // into the body frame
    const btVector3& inv = r.getInvInertiaDiagLocal();
    // Dividing by the inverse inertia multiplies by the inertia: 3 rad/s² with an inverse of 0.5
    // needs a torque of 6. An axis with an inverse of 0 cannot turn and gets no torque.
    const btVector3 t(inv.x() > 0 ? local.x() / inv.x() : 0, inv.y() > 0 ? local.y() / inv.y() : 0,
                      inv.z() > 0 ? local.z() / inv.z() : 0);
    return basis * t;
}

}  // namespace

// Velocities come from the getters, not the stored fields, which can lag behind a simulated
// original. body_ keeps its null default, so the copy does not share the original's proxy.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Behaviour(o),
      mass(o.mass),
      drag(o.drag),
      angularDrag(o.angularDrag),
      useGravity(o.useGravity),
      isKinematic(o.isKinematic),
      freezeRotation(o.freezeRotation),
      velocity_(o.velocity()),
      angularVelocity_(o.angularVelocity()) {}

glm::vec3 Rigidbody::velocity() const {
    if (const btRigidBody* r = body_ ? body_->rigid.get() : nullptr) return toGlm(r->getLinearVelocity());
    return velocity_;
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    // Stored first, so the value is kept even when no body is ready to take it.
    velocity_ = v;
    if (btRigidBody* r = PhysicsScene::ready(*this)) {
        r->setLinearVelocity(toBt(v));
        r->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (const btRigidBody* r = body_ ? body_->rigid.get() : nullptr)
        return glm::degrees(toGlm(r->getAngularVelocity()));
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (btRigidBody* r = PhysicsScene::ready(*this)) {
        // The angular factor works per axis and a 0 removes the spin about it, so the getter may
        // then report less than was set.
        r->setAngularVelocity(toBt(glm::radians(degreesPerSecond)) * r->getAngularFactor());
        r->activate(true);
    }
}

glm::vec3 Rigidbody::position() const {
    if (const btRigidBody* r = body_ ? body_->rigid.get() : nullptr)
        return toGlm(r->getWorldTransform().getOrigin());
    return transform().position();
}

glm::quat Rigidbody::rotation() const {
    if (const btRigidBody* r = body_ ? body_->rigid.get() : nullptr) {
        const btQuaternion q = r->getWorldTransform().getRotation();
        // glm's constructor takes w first, unlike Bullet's x, y, z, w order.
        return {q.w(), q.x(), q.y(), q.z()};
    }
    return transform().rotation();
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* r = pushable(*this);
    if (!r) return;
    const Push p = weigh(*r, force, mode);
    if (p.impulse)
        r->applyCentralImpulse(p.amount);
    else
        r->applyCentralForce(p.amount);
}

void Rigidbody::addRelativeForce(const glm::vec3& localForce, ForceMode mode) {
    addForce(rotation() * localForce, mode);
}

void Rigidbody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    btRigidBody* r = pushable(*this);
    if (!r) return;
    // Bullet wants the point relative to the centre of mass; the offset is what makes the push
    // turn the body as well as move it.
    const btVector3 rel = toBt(worldPoint) - r->getCenterOfMassPosition();
    const Push p = weigh(*r, force, mode);
    if (p.impulse)
        r->applyImpulse(p.amount, rel);
    else
        r->applyForce(p.amount, rel);
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
    btRigidBody* r = pushable(*this);
    if (!r) return;
    // Torques are physical; the accelerations and velocity changes are in degrees, like angularVelocity.
    switch (mode) {
        case ForceMode::Force:
            r->applyTorque(toBt(torque));
            break;
        case ForceMode::Acceleration:
            // Goes through the inertia, so that bodies of different shape and mass gain the same
            // spin.
            r->applyTorque(torqueFor(*r, toBt(glm::radians(torque))));
            break;
        case ForceMode::Impulse:
            r->applyTorqueImpulse(toBt(torque));
            break;
        case ForceMode::VelocityChange:
            // Adds to the velocity directly, so no inertia is needed. setAngularVelocity does not
            // apply the angular factor itself, hence the multiplication here.
            r->setAngularVelocity(r->getAngularVelocity() +
                                  toBt(glm::radians(torque)) * r->getAngularFactor());
            break;
    }
}

void Rigidbody::addRelativeTorque(const glm::vec3& localTorque, ForceMode mode) {
    addTorque(rotation() * localTorque, mode);
}

void Rigidbody::addExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const glm::vec3 at = position();
    const float distance = glm::length(at - centre);
    if (radius > 0.f && distance >= radius) return;
    // Strength uses the distance to the real centre, direction the lowered one. With the centre at
    // the origin, a body at (4, 0, 0), force 100, radius 10 and upwardsModifier 3, falloff is 0.6,
    // the direction is (0.8, 0.6, 0) and the push is (48, 36, 0).
    const float falloff = radius > 0.f ? 1.f - distance / radius : 1.f;
    // The push comes from below the centre when lifted, throwing bodies up as well as out.
    const glm::vec3 from = centre - glm::vec3(0.f, upwardsModifier, 0.f);
    const glm::vec3 line = at - from;
    const float len = glm::length(line);
    // A body on the lowered centre has no direction of its own, and dividing by its near-zero
    // length would give NaN, so it goes straight up.
    const glm::vec3 dir = len > 1e-6f ? line / len : glm::vec3(0.f, 1.f, 0.f);
    addForce(dir * (force * falloff), mode);
}

void Rigidbody::movePosition(const glm::vec3& p) {
    if (!body_) return;
    // Only notes the target on the proxy; the Bullet body is not moved here. A second call before
    // the target is used replaces the first, and without a proxy the request is lost.
    body_->movePosition = p;
    body_->moveToPosition = true;
}

void Rigidbody::moveRotation(const glm::quat& q) {
    if (!body_) return;
    body_->moveRotation = q;
    body_->moveToRotation = true;
}

bool Rigidbody::isSleeping() const {
    const btRigidBody* r = body_ ? body_->rigid.get() : nullptr;
    return r && r->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (btRigidBody* r = PhysicsScene::ready(*this)) r->activate(true);
}

void Rigidbody::Sleep() {
    btRigidBody* r = PhysicsScene::ready(*this);
    if (!r || r->isStaticOrKinematicObject()) return;
    // Stopped before it sleeps, so it does not resume its old motion on waking.
    r->setLinearVelocity(btVector3(0, 0, 0));
    r->setAngularVelocity(btVector3(0, 0, 0));
    r->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::onEnable() {
    // Without a physics service in the world, enabling and disabling do nothing here; this is also
    // the case once PhysicsWorld has been destroyed and has cleared its slot.
    if (PhysicsWorld* p = world().service<PhysicsWorld>()) p->scene().bodyEnabled(*this);
}

void Rigidbody::onDisable() {
    if (PhysicsWorld* p = world().service<PhysicsWorld>()) p->scene().bodyDisabled(*this);
}

}  // namespace bc
