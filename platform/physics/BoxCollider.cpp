/*
 * Describes the box to the collider code, straight from its public fields.
 */
#include "platform/physics/BoxCollider.h"

namespace bc {

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

}  // namespace bc
