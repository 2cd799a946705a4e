#pragma once
#include <glm/glm.hpp>

namespace bc {

// Where a walk along the navigation mesh stopped: at an edge of the mesh (a wall, a kerb too high), or
// at the end of the line when nothing was in the way.
struct NavMeshHit {
    glm::vec3 position{0.f};
    glm::vec3 normal{0.f};  // of the edge that stopped the walk; zero when nothing did
    float distance = 0.f;   // along the ground, from the start
    bool hit = false;
};

}  // namespace bc
