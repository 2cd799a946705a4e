/*
 * Hands out the ball's current centre and radius, unscaled, as a fresh value per call.
 */
#include "platform/physics/SphereCollider.h"

namespace bc {

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

}  // namespace bc
