#include "game/effects/Noise.h"

#include <glm/gtc/noise.hpp>

namespace bc {

Noise::Noise(float s, std::minstd_rand& rng) : speed(s) {
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    position.x = unit(rng);
    position.y = unit(rng);
}

float Noise::next(float dt) {
    position += glm::vec2(speed, speed) * dt;
    // glm's Perlin noise already spans [-1, 1]: it is the [0, 1] noise stretched as 2n - 1.
    return glm::perlin(position);
}

}  // namespace bc
