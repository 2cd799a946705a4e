/*
 * Connects a collider to the physics scene and answers questions about its body, surface and box.
 * Enabling and disabling go to the world's PhysicsWorld, if it has one; triangles and bounds are
 * computed afresh from shape() and the current transform, so they need no simulation.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/BodyProxy.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

Rigidbody* Collider::attachedRigidbody() const {
    // While simulated, the proxy's owner decides, even if the hierarchy has changed since.
    if (proxy_) return proxy_->owner ? proxy_->owner->rb : nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (c->type().isA(Rigidbody::staticType()) && static_cast<const Rigidbody&>(*c).enabled() &&
                !c->destroying())
                return static_cast<Rigidbody*>(c.get());
    return nullptr;
}

void Collider::appendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
    ColliderGeometry::appendTriangles(shape(), transform().localToWorld(), vertices, indices);
}

Bounds Collider::bounds() const {
    return ColliderGeometry::bounds(shape(), transform().localToWorld());
}

void Collider::onEnable() {
    if (PhysicsWorld* p = world().service<PhysicsWorld>()) p->scene().colliderEnabled(*this);
}

void Collider::onDisable() {
    if (PhysicsWorld* p = world().service<PhysicsWorld>()) p->scene().colliderDisabled(*this);
}

}  // namespace bc
