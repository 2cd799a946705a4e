#pragma once
#include <random>

#include <glm/glm.hpp>

namespace bc {

// One smooth noise track of a shake: a point walking diagonally through 2D Perlin noise at `speed` units
// a second from a random start in [0, 1)², read as a value in about [-1, 1].
class Noise {
  public:
    Noise() = default;
    Noise(float speed, std::minstd_rand& rng);

    // Moves on by the frame time and gives the noise there.
    float next(float dt);

    glm::vec2 position{0.f};
    float speed = 0.f;
};

}  // namespace bc
