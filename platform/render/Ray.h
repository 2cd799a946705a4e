#pragma once
#include <glm/glm.hpp>

namespace bc {

// A half-line in world space: where it starts and which way it goes (unit length).
struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};

    glm::vec3 point(float distance) const { return origin + direction * distance; }
};

}  // namespace bc
