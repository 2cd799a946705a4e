#pragma once
#include <vector>

#include <DetourNavMesh.h>

#include "platform/navigation/RecastPtr.h"

namespace bc {

// The Detour tiles of one mesh and the grid they sit on: what a build makes and a cache file holds.
struct NavMeshTiles {
    struct Tile {
        recast::TileDataPtr data;
        int size = 0;
    };
    dtNavMeshParams params{};
    std::vector<Tile> tiles;
};

}  // namespace bc
