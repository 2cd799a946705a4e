#pragma once
#include <vector>

#include "platform/physics/Collider.h"

namespace bc {

// Triangles given as designer lists: `vertices` in the local frame, `triangles` three vertex indices
// each (indices out of range drop their triangle). A concave mesh suits static colliders; on a body, and
// whenever `convex` is set, the mesh stands for its convex hull. Rays hit a triangle from its outer side
// only (cross(b - a, c - a)). The physics reads the lists when the collider joins and when their sizes
// change; after editing them in place switch the collider off and on.
class MeshCollider final : public Collider {
    BC_COMPONENT(MeshCollider, Collider)
  public:
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    bool convex = false;

    ColliderShape shape() const override;
};

}  // namespace bc
