#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace bc {

// The geometry of a collider in its object's local frame, before the object's scale: what the physics
// builds its shape from, and what bounds and navigation triangles are made of.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    glm::vec3 center{0.f};
    glm::vec3 size{1.f};  // box: full edge lengths
    float radius = 0.5f;  // sphere, capsule
    float height = 2.f;   // capsule: end to end, caps included
    int direction = 1;    // capsule: its axis, 0/1/2 = X/Y/Z
    // mesh: triangles index the vertices three at a time; a convex mesh stands for its hull
    const std::vector<glm::vec3>* vertices = nullptr;
    const std::vector<int>* triangles = nullptr;
    bool convex = false;
};

}  // namespace bc
