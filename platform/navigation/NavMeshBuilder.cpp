/*
 * Turns triangles into packed Detour tiles. build checks the input, lays a grid of square tiles
 * over the bounds, marks the walkable triangles and lists for each tile the triangles that reach
 * it. Worker threads then draw tile numbers from a shared counter and run each tile through the
 * Recast stages, writing to that tile's own slot. Once they have joined, the calling thread
 * gathers the non-empty tiles in grid order, checks that tile and polygon numbers fit a Detour
 * reference, and fills in the grid parameters.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

namespace bc {

namespace {

static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "vertices are handed to Recast as packed floats");

constexpr unsigned short kWalkableFlag = 1;  // a query filter passes polygons with some flag set
constexpr int kMaxThreads = 8;

// Filled by build before the workers start and then read by them without a lock, so nothing may
// write to it afterwards. verts and indices point into the caller's arrays.
struct Inputs {
    const float* verts;
    int vertCount;
    std::span<const int> indices;
    std::vector<unsigned char> areas;             // per triangle
    std::vector<std::vector<int>> tileTriangles;  // per tile: the triangles that reach it
    float bmin[3];
    float bmax[3];
    int tilesX;
    int tilesZ;
    rcConfig base;  // what every tile shares
};

// The 1e-4 slack keeps a quotient that float division left a hair off a whole number from tipping
// into the next cell: 1.8 m in 0.1 m layers is 18, even if the division gives 18.00001. Height and
// radius round up and climb rounds down, so rounding errs toward a larger, less nimble agent.
int toCells(float metres, float cell, bool roundUp) {
    const float c = metres / cell;
    return static_cast<int>(roundUp ? std::ceil(c - 1e-4f) : std::floor(c + 1e-4f));
}

rcConfig baseConfig(const NavMeshBuildSettings& s) {
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof cfg);
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = toCells(s.agentHeight, s.cellHeight, true);
    cfg.walkableClimb = toCells(s.agentMaxClimb, s.cellHeight, false);
    cfg.walkableRadius = toCells(s.agentRadius, s.cellSize, true);
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The settings give the side of a square, Recast wants its area: 8 becomes 64 cells, 20
    // becomes 400.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = s.vertsPerPoly;
    cfg.tileSize = s.tileSize;
    // By default 2 + 3 = 5 cells, so a tile of 160 cells is voxelised on a grid 170 wide and
    // overlaps its neighbours.
    cfg.borderSize = cfg.walkableRadius + 3;  // enough for erosion and the contour tracing at the seams
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.f : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
    return cfg;
}

// Returns the reason for the first bad value, or null when these checks pass. The form !(x > 0)
// also rejects NaN, which x <= 0 would let through.
const char* checkSettings(const NavMeshBuildSettings& s) {
    if (!(s.cellSize > 0.f) || !(s.cellHeight > 0.f)) return "cell size and height must be above 0";
    if (!(s.agentHeight > 0.f) || !(s.agentRadius >= 0.f) || !(s.agentMaxClimb >= 0.f))
        return "the agent's height must be above 0, its radius and climb at least 0";
    if (s.tileSize < 16 || s.tileSize > 1024) return "tile size must be 16 to 1024 cells";
    if (s.vertsPerPoly < 3 || s.vertsPerPoly > DT_VERTS_PER_POLYGON)
        return "vertices per polygon must be 3 to 6";
    return nullptr;
}

// Walkable by slope, whichever side faces up: colliders come wound either way.
void markAreas(const glm::vec3* v, std::span<const int> idx, float maxSlopeDegrees,
               std::vector<unsigned char>& areas) {
    const float minUp = std::cos(glm::radians(maxSlopeDegrees));
    areas.resize(idx.size() / 3);
    for (std::size_t t = 0; t < areas.size(); ++t) {
        const glm::vec3& a = v[idx[t * 3]];
        const glm::vec3 n = glm::cross(v[idx[t * 3 + 1]] - a, v[idx[t * 3 + 2]] - a);
        const float len = glm::length(n);
        // n.y / len is the cosine of the slope, 0.707 at 45 degrees; multiplying by len avoids a
        // division by zero. A triangle of no area is marked unwalkable. Unwalkable triangles are
        // still rasterised, since walls and ceilings block.
        areas[t] = len > 0.f && std::abs(n.y) >= minUp * len ? RC_WALKABLE_AREA : RC_NULL_AREA;
    }
}

// Lists a triangle under each tile whose bordered square its bounds may touch. With 32 m tiles and
// a 1 m border, one spanning 32.5 to 40 m from the origin is widened to 31.5 to 41, so tiles 0 and
// 1 both get it. Needs base, bmin and the tile counts set first.
void bucketTriangles(const glm::vec3* v, Inputs& in) {
    const float tileW = static_cast<float>(in.base.tileSize) * in.base.cs;
    const float border = static_cast<float>(in.base.borderSize) * in.base.cs;
    in.tileTriangles.assign(static_cast<std::size_t>(in.tilesX * in.tilesZ), {});
    const auto tileOf = [&](float x, float origin, int count) {
        // The clamp catches what the border pushes off the grid, and a vertex right on the far
        // edge.
        return std::clamp(static_cast<int>(std::floor((x - origin) / tileW)), 0, count - 1);
    };
    const int triangles = static_cast<int>(in.indices.size() / 3);
    for (int t = 0; t < triangles; ++t) {
        const glm::vec3& a = v[in.indices[t * 3]];
        const glm::vec3& b = v[in.indices[t * 3 + 1]];
        const glm::vec3& c = v[in.indices[t * 3 + 2]];
        const float minX = std::min({a.x, b.x, c.x}) - border, maxX = std::max({a.x, b.x, c.x}) + border;
        const float minZ = std::min({a.z, b.z, c.z}) - border, maxZ = std::max({a.z, b.z, c.z}) + border;
        const int x0 = tileOf(minX, in.bmin[0], in.tilesX), x1 = tileOf(maxX, in.bmin[0], in.tilesX);
        const int z0 = tileOf(minZ, in.bmin[2], in.tilesZ), z1 = tileOf(maxZ, in.bmin[2], in.tilesZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                in.tileTriangles[static_cast<std::size_t>(z * in.tilesX + x)].push_back(t);
    }
}

// One tile through the whole Recast pipeline. Returns false with a message on a failing stage; an empty
// tile (nothing walkable there) is a success with no data.
bool buildTile(rcContext& ctx, const Inputs& in, int tx, int tz, const NavMeshBuildSettings& s,
               NavMeshTiles::Tile& out, int& polys, std::string& error) {
    const std::vector<int>& mine = in.tileTriangles[static_cast<std::size_t>(tz * in.tilesX + tx)];
    if (mine.empty()) return true;

    // A private copy, since other workers read in.base at the same time. Height bounds stay those
    // of the whole scene; x and z narrow to the tile and its border. Tile 1 spans 31 to 65 m from
    // the origin: 34 m, or 170 cells, which must agree with cfg.width.
    rcConfig cfg = in.base;
    const float tileW = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    rcVcopy(cfg.bmin, in.bmin);
    rcVcopy(cfg.bmax, in.bmax);
    cfg.bmin[0] = in.bmin[0] + static_cast<float>(tx) * tileW - border;
    cfg.bmin[2] = in.bmin[2] + static_cast<float>(tz) * tileW - border;
    cfg.bmax[0] = in.bmin[0] + static_cast<float>(tx + 1) * tileW + border;
    cfg.bmax[2] = in.bmin[2] + static_cast<float>(tz + 1) * tileW + border;

    // Only indices are copied. They still count into the shared vertex array, so the full
    // vertCount goes with them.
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(mine.size() * 3);
    areas.reserve(mine.size());
    for (const int t : mine) {
        tris.insert(tris.end(), in.indices.begin() + t * 3, in.indices.begin() + t * 3 + 3);
        areas.push_back(in.areas[static_cast<std::size_t>(t)]);
    }

    recast::HeightfieldPtr solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "out of memory for the height field";
        return false;
    }
    if (!rcRasterizeTriangles(&ctx, in.verts, in.vertCount, tris.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, cfg.walkableClimb)) {
        error = "could not rasterise the triangles";
        return false;
    }
    // Order matters: the first filter opens low obstacles that can be stepped onto, and the next
    // two take away ledges and spots without headroom, including those it has just opened.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    recast::CompactHeightfieldPtr chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        error = "could not build the compact height field";
        return false;
    }
    solid.reset();
    // Erosion comes before the regions so that the polygons made from them keep the agent's radius
    // off the walls. The regions are grown from the distance field.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "could not build the regions";
        return false;
    }
    recast::ContourSetPtr contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        error = "could not trace the contours";
        return false;
    }
    if (contours->nconts == 0) return true;
    recast::PolyMeshPtr mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) {
        error = "could not build the polygons";
        return false;
    }
    recast::PolyMeshDetailPtr detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        error = "could not build the height detail";
        return false;
    }
    if (mesh->npolys == 0) return true;
    // Polygons refer to vertices by 16-bit numbers, and 0xffff marks an unused corner.
    if (mesh->nverts >= 0xffff) {
        error = "a tile has more than 65535 vertices: lower the tile size";
        return false;
    }
    for (int i = 0; i < mesh->npolys; ++i)
        mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams p;
    std::memset(&p, 0, sizeof p);
    p.verts = mesh->verts;
    p.vertCount = mesh->nverts;
    p.polys = mesh->polys;
    p.polyAreas = mesh->areas;
    p.polyFlags = mesh->flags;
    p.polyCount = mesh->npolys;
    p.nvp = mesh->nvp;
    p.detailMeshes = detail->meshes;
    p.detailVerts = detail->verts;
    p.detailVertsCount = detail->nverts;
    p.detailTris = detail->tris;
    p.detailTriCount = detail->ntris;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    p.tileX = tx;
    p.tileY = tz;
    // The mesh's own bounds, not cfg's: Recast has already taken the border off them, so
    // neighbouring tiles meet edge to edge.
    rcVcopy(p.bmin, mesh->bmin);
    rcVcopy(p.bmax, mesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        error = "could not pack the tile for Detour";
        return false;
    }
    out.data.reset(data);
    out.size = size;
    polys = mesh->npolys;
    return true;
}

// Bits needed to number n things: 49 tiles need 6, as 64 is the first power of two that holds
// them; 0 and 1 need none.
unsigned int bitsFor(unsigned int n) {
    unsigned int bits = 0;
    while ((1u << bits) < n)
        ++bits;
    return bits;
}

}  // namespace

bool NavMeshBuilder::build(std::span<const glm::vec3> vertices, std::span<const int> indices,
                           const NavMeshBuildSettings& settings, NavMeshTiles& out, std::string& error) {
    out = NavMeshTiles{};
    if (const char* bad = checkSettings(settings)) {
        error = bad;
        return false;
    }
    if (indices.empty() || indices.size() % 3 != 0) {
        error = "the geometry must hold whole triangles (" + std::to_string(indices.size()) + " indices)";
        return false;
    }
    // Checked up front because markAreas and bucketTriangles index the vertices without looking.
    for (const int i : indices)
        if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) {
            error = "index " + std::to_string(i) + " is outside the " + std::to_string(vertices.size()) +
                    " vertices";
            return false;
        }
    for (const glm::vec3& v : vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            error = "a vertex is not a finite number";
            return false;
        }

    Inputs in;
    in.verts = reinterpret_cast<const float*>(vertices.data());
    in.vertCount = static_cast<int>(vertices.size());
    in.indices = indices;
    in.base = baseConfig(settings);
    rcCalcBounds(in.verts, in.vertCount, in.bmin, in.bmax);
    int cellsX = 0, cellsZ = 0;
    rcCalcGridSize(in.bmin, in.bmax, in.base.cs, &cellsX, &cellsZ);
    // Rounds up: 200 m is 1000 cells, and (1000 + 159) / 160 gives 7 tiles. The max gives geometry
    // of no width, such as a lone upright wall, one tile.
    in.tilesX = std::max(1, (cellsX + in.base.tileSize - 1) / in.base.tileSize);
    in.tilesZ = std::max(1, (cellsZ + in.base.tileSize - 1) / in.base.tileSize);
    const unsigned int tileCount = static_cast<unsigned int>(in.tilesX * in.tilesZ);
    if (bitsFor(tileCount) > 14) {
        error = "the geometry spans " + std::to_string(tileCount) + " tiles: raise the tile or cell size";
        return false;
    }
    markAreas(vertices.data(), indices, settings.agentMaxSlope, in.areas);
    bucketTriangles(vertices.data(), in);

    // One slot per tile, sized before the threads start: workers write to different elements, so
    // these need no lock.
    std::vector<NavMeshTiles::Tile> built(tileCount);
    std::vector<int> polys(tileCount, 0);
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorLock;
    // Takes tile numbers until they run out or a tile fails; tiles already begun by other workers
    // are still finished. On a grid 7 wide, number 9 is column 2, row 1.
    const auto work = [&] {
        rcContext ctx(false);
        std::string why;
        for (int t = next++; t < static_cast<int>(tileCount) && !failed; t = next++) {
            if (!buildTile(ctx, in, t % in.tilesX, t / in.tilesX, settings,
                           built[static_cast<std::size_t>(t)], polys[static_cast<std::size_t>(t)], why)) {
                const std::lock_guard lock(errorLock);
                // The exchange lets only the first failure write the message.
                if (!failed.exchange(true)) error = "tile " + std::to_string(t) + ": " + why;
            }
        }
    };
    const unsigned int cores = std::max(1u, std::thread::hardware_concurrency());
    // A count given in the settings is held to the number of tiles but not to kMaxThreads. By
    // default, 16 cores and 49 tiles make 8: seven threads started below, plus the calling one.
    const unsigned int threads =
        std::min<unsigned int>(settings.buildThreads > 0 ? static_cast<unsigned int>(settings.buildThreads)
                                                         : std::min<unsigned int>(cores, kMaxThreads),
                               tileCount);
    {
        // Its destructor joins the threads at the closing brace, so failed and the slots are read
        // only after the last worker has finished.
        std::vector<std::jthread> pool;
        try {
            for (unsigned int i = 1; i < threads; ++i)
                pool.emplace_back(work);
        } catch (const std::system_error&) {
            // No more threads to be had: the ones running, and this one, share the tiles.
        }
        work();
    }
    if (failed) return false;

    int maxPolys = 0;
    // Grid order, not finishing order, keeps the output the same for any thread count.
    for (std::size_t t = 0; t < built.size(); ++t) {
        if (!built[t].data) continue;
        maxPolys = std::max(maxPolys, polys[t]);
        out.tiles.push_back(std::move(built[t]));
    }
    if (out.tiles.empty()) {
        error = "nothing in the geometry is walkable for this agent";
        return false;
    }
    // Detour packs tile, polygon and salt into 32 bits and wants at least 10 bits of salt.
    if (bitsFor(tileCount) + bitsFor(static_cast<unsigned int>(maxPolys)) > 22) {
        error = "too many polygons per tile (" + std::to_string(maxPolys) + "): lower the tile size";
        out.tiles.clear();
        return false;
    }
    // Must match buildTile, which starts tile 0,0 at these lower bounds.
    rcVcopy(out.params.orig, in.bmin);
    out.params.tileWidth = static_cast<float>(in.base.tileSize) * in.base.cs;
    out.params.tileHeight = out.params.tileWidth;
    out.params.maxTiles = static_cast<int>(tileCount);
    // Rounded up to what its bits can number: 300 polygons give 512.
    out.params.maxPolys = 1 << bitsFor(static_cast<unsigned int>(maxPolys));
    return true;
}

}  // namespace bc
