#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"

namespace bc {

class TypeRegistry;
class World;

// A stretch of open water: a level surface at its object's height, `size` metres across (x) and along (z)
// about the object's position, with slow waves of `waveHeight` metres that take `wavePeriod` seconds (game
// time) and roll along z every `waveLength` metres. What floats reads the surface from here.
class WaterSurface : public Behaviour {
    BC_COMPONENT(WaterSurface, Behaviour)
  public:
    glm::vec2 size{20.f, 100.f};
    float waveHeight = 0.05f;
    float wavePeriod = 3.f;
    float waveLength = 12.f;

    // Whether a world point lies over (or under) this water.
    bool covers(const glm::vec3& point) const;
    // The surface's height over a world point at a time of game seconds.
    float heightAt(const glm::vec3& point, double time) const;

    // The first live surface over a point, or null.
    static WaterSurface* under(const World& world, const glm::vec3& point);

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
