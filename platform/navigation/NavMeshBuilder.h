#pragma once
#include <span>
#include <string>

#include <glm/glm.hpp>

#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshTiles.h"

namespace bc {

// Voxelises a triangle soup with Recast, tile by tile on a few threads, into Detour tile data. Every tile
// is built from its own copy of the inputs, so the result does not depend on the number of threads.
class NavMeshBuilder {
  public:
    // False (with `error` said in a sentence) on bad input or a failing stage; `out` is then empty.
    static bool build(std::span<const glm::vec3> vertices, std::span<const int> indices,
                      const NavMeshBuildSettings& settings, NavMeshTiles& out, std::string& error);
};

}  // namespace bc
