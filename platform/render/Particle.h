#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Color.h"

namespace bc {

// One live particle, in its system's simulation space (world, or the system object's local space).
struct Particle {
    glm::vec3 position{0.f};
    glm::vec3 velocity{0.f};
    Color color;
    float size = 1.f;
    float age = 0.f;
    float lifetime = 1.f;
};

}  // namespace bc
