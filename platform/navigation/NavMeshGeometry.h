#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bc {

// A triangle soup in world space: what a navigation mesh is built from. Indices run in threes; the
// winding does not matter (Recast judges walkability by the slope of the face, either side up).
struct NavMeshGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;

    void clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    std::size_t triangleCount() const { return indices.size() / 3; }

    // A box of `size` centred at `center`, turned by `rotation`: buildings, walls and crates.
    void addBox(const glm::vec3& center, const glm::vec3& size, const glm::quat& rotation = {1, 0, 0, 0});
    // A flat rectangle at height `y` spanning [min.x, max.x] × [min.y, max.y] in x and z: ground.
    void addQuad(const glm::vec2& min, const glm::vec2& max, float y);
};

}  // namespace bc
