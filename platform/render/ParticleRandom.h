#pragma once
#include <cstdint>

#include <glm/glm.hpp>

namespace bc {

// A small generator of our own (splitmix64): the same seed gives the same particles on every machine and
// standard library, which std::uniform_real_distribution does not promise.
class ParticleRandom {
  public:
    explicit ParticleRandom(std::uint64_t seed = 0) { reseed(seed); }
    void reseed(std::uint64_t seed) { state_ = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull; }

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // [0, 1)
    float value() { return static_cast<float>(next() >> 40) * (1.f / 16777216.f); }
    float range(float lo, float hi) { return lo + (hi - lo) * value(); }
    // A uniform point in the unit disc (x, y).
    glm::vec2 insideUnitDisc();
    // A uniform point in the unit ball.
    glm::vec3 insideUnitSphere();
    glm::vec3 onUnitSphere();

  private:
    std::uint64_t state_ = 0;
};

}  // namespace bc
