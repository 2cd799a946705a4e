#pragma once
#include <vector>

#include <DetourNavMesh.h>

#include "platform/navigation/RecastPtr.h"

namespace bc {

// A Detour query object and the buffers of one path search. A mesh has one of its own for its queries;
// each thread that searches the same mesh at once needs another (`NavMesh::makeSearch`).
struct NavMeshSearch {
    recast::QueryPtr query;
    std::vector<dtPolyRef> polys;
    std::vector<float> straight;
};

}  // namespace bc
