#pragma once
#include <cstdint>

namespace bc {

// How a navigation mesh is voxelised and simplified. The defaults fit a human of the city: 0.4 m wide
// each side, 1.8 m tall, stepping up kerbs of 0.4 m and walking slopes up to 45 degrees.
struct NavMeshBuildSettings {
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.f;  // degrees
    // 0.2 m cells erode the 0.4 m radius exactly (two cells); 0.1 m layers resolve the 0.4 m climb.
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    // Tiles of 160 cells (32 m) keep a 200 m city at 49 tiles: enough to spread over the cores, few
    // enough that the seams do not chop the streets into slivers.
    int tileSize = 160;
    float regionMinSize = 8.f;     // cells on a side: smaller islands are dropped
    float regionMergeSize = 20.f;  // cells on a side: smaller regions are merged into neighbours
    float edgeMaxLength = 12.f;    // metres
    float edgeMaxError = 1.3f;     // cells
    int vertsPerPoly = 6;
    float detailSampleDistance = 6.f;  // cells; below 0.9 the detail mesh is skipped
    float detailSampleMaxError = 1.f;  // cell heights
    int buildThreads = 0;              // 0: one per core, at most 8

    // Everything above, for cache keys: a change of any value is a different mesh.
    std::uint64_t hash() const;
};

}  // namespace bc
