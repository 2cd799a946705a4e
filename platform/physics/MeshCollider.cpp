/*
 * Describes the mesh through pointers to the collider's own lists, so the description must not
 * outlive it.
 */
#include "platform/physics/MeshCollider.h"

namespace bc {

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.center = center;
    s.vertices = &vertices;
    s.triangles = &triangles;
    s.convex = convex;
    return s;
}

}  // namespace bc
