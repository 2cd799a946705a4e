#pragma once
#include <glm/glm.hpp>

#include "platform/physics/BuiltShape.h"
#include "platform/physics/ColliderShape.h"

namespace bc {

// Bullet shapes for collider geometry, scaled by the object's world scale and centred on the shape's
// own origin (the collider's `center` is placed by whoever holds the shape).
class ShapeBuilder {
  public:
    // Null when the geometry makes no solid (a mesh without usable triangles or points).
    static BuiltShape build(const ColliderShape& shape, const glm::vec3& scale, bool allowConcave);
};

}  // namespace bc
