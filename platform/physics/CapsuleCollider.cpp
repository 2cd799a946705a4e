/*
 * Hands the capsule's designer values over as a ColliderShape.
 */
#include "platform/physics/CapsuleCollider.h"

namespace bc {

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    // ColliderGeometry indexes a vector by this, so -1 or 3 becomes 1 (Y).
    s.direction = direction < 0 || direction > 2 ? 1 : direction;
    return s;
}

}  // namespace bc
