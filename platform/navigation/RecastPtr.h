/*
 * Gives each Recast and Detour object a unique_ptr whose stateless deleter calls the matching
 * library function, so early returns free what was made. A plain delete would be wrong, since the
 * libraries take memory from their own replaceable allocators.
 */
#pragma once
#include <memory>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

namespace bc::recast {

// Owners of the library's objects, each freed through the library's own function.
struct NavMeshDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
// A query keeps a plain pointer to its dtNavMesh and does not own it, so the mesh has to outlive
// its use.
struct QueryDeleter {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactHeightfieldDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourSetDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct PolyMeshDetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
// Tile bytes from dtCreateNavMeshData come from Detour's allocator. Once a mesh takes them with
// DT_TILE_FREE_DATA, release this pointer, or they are freed twice.
struct TileDataDeleter {
    void operator()(unsigned char* p) const { dtFree(p); }
};

using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;
using QueryPtr = std::unique_ptr<dtNavMeshQuery, QueryDeleter>;
using CrowdPtr = std::unique_ptr<dtCrowd, CrowdDeleter>;
using HeightfieldPtr = std::unique_ptr<rcHeightfield, HeightfieldDeleter>;
using CompactHeightfieldPtr = std::unique_ptr<rcCompactHeightfield, CompactHeightfieldDeleter>;
using ContourSetPtr = std::unique_ptr<rcContourSet, ContourSetDeleter>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, PolyMeshDeleter>;
using PolyMeshDetailPtr = std::unique_ptr<rcPolyMeshDetail, PolyMeshDetailDeleter>;
using TileDataPtr = std::unique_ptr<unsigned char, TileDataDeleter>;

}  // namespace bc::recast
