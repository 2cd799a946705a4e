#include "platform/navigation/NavMeshBuildSettings.h"

#include "platform/navigation/Digest.h"

namespace bc {

std::uint64_t NavMeshBuildSettings::hash() const {
    // Thread count is left out: it changes how fast a mesh is made, never what is made.
    return Digest()
        .value(agentRadius)
        .value(agentHeight)
        .value(agentMaxClimb)
        .value(agentMaxSlope)
        .value(cellSize)
        .value(cellHeight)
        .value(tileSize)
        .value(regionMinSize)
        .value(regionMergeSize)
        .value(edgeMaxLength)
        .value(edgeMaxError)
        .value(vertsPerPoly)
        .value(detailSampleDistance)
        .value(detailSampleMaxError)
        .result();
}

}  // namespace bc
