#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderShape.h"

namespace bc {

// Triangles and bounds of a collider's geometry placed by a local-to-world matrix. Balls and capsules are
// cut into a coarse grid (good enough for navigation meshes); bounds are exact.
class ColliderGeometry {
  public:
    static void appendTriangles(const ColliderShape& shape, const glm::mat4& localToWorld,
                                std::vector<glm::vec3>& vertices, std::vector<int>& indices);
    static Bounds bounds(const ColliderShape& shape, const glm::mat4& localToWorld);
};

}  // namespace bc
