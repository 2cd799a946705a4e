/*
 * Turns uniform random numbers into evenly spread points and directions.
 */
#include "platform/render/ParticleRandom.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace bc {

glm::vec2 ParticleRandom::insideUnitDisc() {
    // Area grows with the square of the radius, so the root puts a quarter of the points within
    // half the radius.
    const float r = std::sqrt(value());
    const float a = value() * glm::two_pi<float>();
    return {r * std::cos(a), r * std::sin(a)};
}

glm::vec3 ParticleRandom::onUnitSphere() {
    const float z = range(-1.f, 1.f);
    const float a = value() * glm::two_pi<float>();
    const float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

glm::vec3 ParticleRandom::insideUnitSphere() {
    return onUnitSphere() * std::cbrt(value());
}

}  // namespace bc
