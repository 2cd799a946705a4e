/*
 * Measures navigation in pairs: the engine's NavMesh and NavigationService beside the same job
 * written directly on Recast and Detour. The pairs cover building a mesh, loading one back,
 * finding a path and moving a crowd. They draw on one synthetic city, whose geometry and mesh are
 * made on first use and then shared, and on trips from a fixed random seed. Counters such as
 * polygons, corners and walkers still moving let a reader check that the two sides of a pair did
 * comparable work.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavigationService.h"
#include "platform/navigation/RecastPtr.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace {

using bc::NavMesh;
using bc::NavMeshBuildSettings;
using bc::NavMeshGeometry;

// A 200 m × 200 m city block: flat ground and 400 buildings, 6 m square and 6 to 25 m high, on a 10 m
// grid, so that 4 m streets run between them along x, z = -90, -80, ..., 90.
constexpr int kGrid = 20;
constexpr float kHalf = 100.f;

const NavMeshGeometry& city() {
    // Built on the first call and kept for the whole run, so benchmarks share identical triangles.
    static const NavMeshGeometry g = [] {
        NavMeshGeometry c;
        c.addQuad({-kHalf, -kHalf}, {kHalf, kHalf}, 0.f);
        for (int i = 0; i < kGrid; ++i)
            for (int j = 0; j < kGrid; ++j) {
                // Heights run from 6 to 25 m in a fixed pattern: i = 2, j = 1 gives 27 % 20 = 7,
                // so 13 m. The centre at h / 2 stands the box on the ground.
                const float h = 6.f + static_cast<float>((i * 7 + j * 13) % 20);
                c.addBox(
                    {-95.f + 10.f * static_cast<float>(i), h / 2.f, -95.f + 10.f * static_cast<float>(j)},
                    {6.f, h, 6.f});
            }
        return c;
    }();
    return g;
}

// The first call pays for the build, so callers fetch the mesh before their timed loop. The raw
// queries and the raw crowd point into it, which works because the static outlives them.
NavMesh& cityMesh() {
    static const std::unique_ptr<NavMesh> mesh = NavMesh::buildFromTriangles(city(), NavMeshBuildSettings{});
    return *mesh;
}

// A point on a street centre line: one of the 19 lines along x or z, anywhere along it.
glm::vec3 streetPoint(std::mt19937& rng) {
    // Values 0 to 18 choose a line of constant x, 19 to 37 one of constant z. For example 25 gives
    // 25 % 19 = 6, so z = -90 + 60 = -30.
    std::uniform_int_distribution<int> line(0, 2 * (kGrid - 1) - 1);
    // The 2 m margin keeps points off the rim of the ground, where the mesh is cut back by the
    // agent's radius.
    std::uniform_real_distribution<float> along(-kHalf + 2.f, kHalf - 2.f);
    const int l = line(rng);
    const float at = -90.f + 10.f * static_cast<float>(l % (kGrid - 1));
    return l < kGrid - 1 ? glm::vec3(at, 0.f, along(rng)) : glm::vec3(along(rng), 0.f, at);
}

struct Trip {
    glm::vec3 from, to;
};

std::vector<Trip> trips(int n) {
    // The fixed seed gives both crowd benchmarks the same walkers and destinations for the same n.
    std::mt19937 rng(42);
    std::vector<Trip> t;
    for (int i = 0; i < n; ++i) {
        const glm::vec3 from = streetPoint(rng);
        t.push_back({from, streetPoint(rng)});
    }
    return t;
}

constexpr float kFrame = 1.f / 60.f;
constexpr int kWarmUpFrames = 120;  // the first paths come through the crowd's path queue
// A fixed count makes both crowds stop at the same moment: 120 + 600 frames are 12 s, or at most
// 42 m at 3.5 m/s. The walking counters are comparable only because of this.
constexpr int kMeasuredFrames = 600;

// ---- building ----

void BM_NavmeshBuild(benchmark::State& state) {
    for (auto _ : state) {
        // The mesh dies at the end of each iteration, so its release is timed along with the
        // build.
        auto mesh = NavMesh::buildFromTriangles(city(), NavMeshBuildSettings{});
        benchmark::DoNotOptimize(mesh.get());
    }
    // One more build, after the timed loop, just to read the polygon count.
    state.counters["polys"] = static_cast<double>(NavMesh::buildFromTriangles(city(), {})->polygonCount());
}
BENCHMARK(BM_NavmeshBuild)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();  // the tiles build on several threads

// The same geometry and voxel settings through the plain Recast sample pipeline: one mesh, one thread.
void BM_RawRecastBuild(benchmark::State& state) {
    const NavMeshGeometry& g = city();
    const NavMeshBuildSettings s;
    // Recast wants a flat float array; this view relies on glm::vec3 being three packed floats.
    // Note that nv counts vertices, not floats.
    const auto* verts = reinterpret_cast<const float*>(g.vertices.data());
    const int nv = static_cast<int>(g.vertices.size());
    const int nt = static_cast<int>(g.triangleCount());
    int polys = 0;
    for (auto _ : state) {
        // False switches off the context's logging and timers, which would otherwise add to the
        // measurement.
        rcContext ctx(false);
        rcConfig cfg;
        std::memset(&cfg, 0, sizeof cfg);
        cfg.cs = s.cellSize;
        cfg.ch = s.cellHeight;
        cfg.walkableSlopeAngle = s.agentMaxSlope;
        // Metres become voxels, rounded to the cautious side: height and radius up, climb down. A
        // radius of 0.5 on cells of 0.2 would become 3 cells, and a climb of 0.5 on a height of
        // 0.2 would become 2.
        cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
        cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
        cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
        cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
        cfg.maxSimplificationError = s.edgeMaxError;
        // Region sizes are given as the side of a square in cells, while Recast compares areas: a
        // side of 8 means 64 cells.
        cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
        cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
        cfg.maxVertsPerPoly = s.vertsPerPoly;
        // Unlike the fields above, the detail settings go back to world units, hence the
        // multiplication by cell size.
        cfg.detailSampleDist = cfg.cs * s.detailSampleDistance;
        cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
        rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
        rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

        bc::recast::HeightfieldPtr solid(rcAllocHeightfield());
        rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
        // Zero marks a triangle as unwalkable; the next call changes just those whose slope is
        // within the limit.
        std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, g.indices.data(), nt, areas.data());
        rcRasterizeTriangles(&ctx, verts, nv, g.indices.data(), areas.data(), nt, *solid, cfg.walkableClimb);
        // This filter may make spans walkable again, so it has to run before the ledge filter,
        // whose result it would otherwise undo.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
        bc::recast::CompactHeightfieldPtr chf(rcAllocCompactHeightfield());
        rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf);
        solid.reset();
        // Erosion comes before the distance field and regions, so that these cover only cells
        // where the agent's centre fits. The regions in turn need the distance field.
        rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
        rcBuildDistanceField(&ctx, *chf);
        rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
        bc::recast::ContourSetPtr cset(rcAllocContourSet());
        rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
        bc::recast::PolyMeshPtr pmesh(rcAllocPolyMesh());
        rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh);
        bc::recast::PolyMeshDetailPtr dmesh(rcAllocPolyMeshDetail());
        // Height detail is sampled from the compact heightfield, which is why chf has to live this
        // long while solid could go early.
        rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
        // The polygon mesh comes out with flags of zero, and a default dtQueryFilter rejects such
        // polygons. A non-zero flag makes them usable for queries.
        for (int i = 0; i < pmesh->npolys; ++i)
            pmesh->flags[i] = 1;

        dtNavMeshCreateParams p;
        // Zeroing leaves the optional parts, such as off-mesh connections, empty.
        std::memset(&p, 0, sizeof p);
        p.verts = pmesh->verts;
        p.vertCount = pmesh->nverts;
        p.polys = pmesh->polys;
        p.polyAreas = pmesh->areas;
        p.polyFlags = pmesh->flags;
        p.polyCount = pmesh->npolys;
        p.nvp = pmesh->nvp;
        p.detailMeshes = dmesh->meshes;
        p.detailVerts = dmesh->verts;
        p.detailVertsCount = dmesh->nverts;
        p.detailTris = dmesh->tris;
        p.detailTriCount = dmesh->ntris;
        // Detour takes these three in world units, not in the voxel counts held by cfg.
        p.walkableHeight = s.agentHeight;
        p.walkableRadius = s.agentRadius;
        p.walkableClimb = s.agentMaxClimb;
        rcVcopy(p.bmin, pmesh->bmin);
        rcVcopy(p.bmax, pmesh->bmax);
        p.cs = cfg.cs;
        p.ch = cfg.ch;
        p.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        dtCreateNavMeshData(&p, &data, &size);
        bc::recast::NavMeshPtr mesh(dtAllocNavMesh());
        // DT_TILE_FREE_DATA passes ownership of data to the mesh, which frees it on destruction;
        // nothing else here releases it.
        mesh->init(data, size, DT_TILE_FREE_DATA);
        polys = pmesh->npolys;
        benchmark::DoNotOptimize(mesh.get());
    }
    state.counters["polys"] = polys;
}
BENCHMARK(BM_RawRecastBuild)->Unit(benchmark::kMillisecond);

// ---- loading a built mesh back (what a cache hit on disk costs, the file read aside) ----

void BM_NavmeshDeserialize(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = cityMesh().serialize();
    for (auto _ : state) {
        auto mesh = NavMesh::deserialize(bytes);
        benchmark::DoNotOptimize(mesh.get());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_NavmeshDeserialize)->Unit(benchmark::kMillisecond);

// The same tiles copied into a fresh dtNavMesh and a query made for it: no checksum, no islands.
void BM_RawDetourLoad(benchmark::State& state) {
    const dtNavMesh& source = cityMesh().detour();
    for (auto _ : state) {
        bc::recast::NavMeshPtr mesh(dtAllocNavMesh());
        // Initialising from parameters alone gives an empty tiled mesh with the source's layout,
        // ready for addTile.
        mesh->init(source.getParams());
        for (int i = 0; i < source.getMaxTiles(); ++i) {
            const dtMeshTile* t = source.getTile(i);
            // getMaxTiles is the number of slots, not of tiles in use; an empty slot has no
            // header.
            if (!t || !t->header) continue;
            // Each tile needs its own copy because addTile writes links into the block and the
            // mesh then owns it. It must come from dtAlloc, since the mesh releases it with
            // dtFree.
            auto* data = static_cast<unsigned char*>(dtAlloc(t->dataSize, DT_ALLOC_PERM));
            std::memcpy(data, t->data, static_cast<std::size_t>(t->dataSize));
            mesh->addTile(data, t->dataSize, DT_TILE_FREE_DATA, 0, nullptr);
        }
        bc::recast::QueryPtr query(dtAllocNavMeshQuery());
        query->init(mesh.get(), 8192);
        benchmark::DoNotOptimize(query.get());
    }
}
BENCHMARK(BM_RawDetourLoad)->Unit(benchmark::kMillisecond);

// ---- path queries: from one corner of the block to the other ----

const glm::vec3 kAcrossFrom(-90.f, 0.f, -97.f), kAcrossTo(90.f, 0.f, 97.f);

void BM_PathQuery(benchmark::State& state) {
    bc::World world;
    bc::NavigationService nav(world);
    // The service builds its own mesh from a copy of the city, before timing starts.
    nav.build("bench city", [](NavMeshGeometry& g) { g = city(); });
    std::vector<glm::vec3> corners;
    for (auto _ : state) {
        const bool found = nav.findPath(kAcrossFrom, kAcrossTo, corners);
        benchmark::DoNotOptimize(found);
    }
    state.counters["corners"] = static_cast<double>(corners.size());
}
BENCHMARK(BM_PathQuery)->Unit(benchmark::kMicrosecond);

void BM_RawDetourPathQuery(benchmark::State& state) {
    NavMesh& mesh = cityMesh();
    bc::recast::QueryPtr query(dtAllocNavMeshQuery());
    query->init(&mesh.detour(), 8192);
    const dtQueryFilter filter;
    // Half-sizes of the search box. Reaching 4 m up from the street, it stays below the lowest
    // roof at 6 m.
    const float extents[3] = {2.f, 4.f, 2.f};
    // Room for 2048 polygons and as many corners of three floats each; the same limit is passed to
    // both calls below.
    std::vector<dtPolyRef> path(2048);
    std::vector<float> straight(2048 * 3);
    int corners = 0;
    for (auto _ : state) {
        dtPolyRef a = 0, b = 0;
        float pa[3], pb[3];
        // A query takes three steps: snap both ends to the mesh, find the corridor of polygons
        // between them, then pull a straight path through it. The snapped points pa and pb, not
        // the raw ends, feed the later steps.
        query->findNearestPoly(&kAcrossFrom.x, extents, &filter, &a, pa);
        query->findNearestPoly(&kAcrossTo.x, extents, &filter, &b, pb);
        int n = 0;
        query->findPath(a, b, pa, pb, &filter, path.data(), &n, 2048);
        query->findStraightPath(pa, pb, path.data(), n, straight.data(), nullptr, nullptr, &corners, 2048);
        benchmark::DoNotOptimize(corners);
    }
    state.counters["corners"] = corners;
}
BENCHMARK(BM_RawDetourPathQuery)->Unit(benchmark::kMicrosecond);

// ---- the crowd: N walkers on long trips across the block, one frame each ----

void BM_CrowdUpdate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    bc::World world;
    bc::NavigationService nav(world);
    nav.build("bench city", [](NavMeshGeometry& g) { g = city(); });
    std::vector<bc::NavMeshAgent*> agents;
    for (const Trip& t : trips(n)) {
        bc::GameObject& o = world.createObject("Walker");
        o.transform().setPosition(t.from);
        agents.push_back(&o.addComponent<bc::NavMeshAgent>());
        agents.back()->setDestination(t.to);
    }
    for (int f = 0; f < kWarmUpFrames; ++f)
        world.frame(kFrame);
    for (auto _ : state)
        world.frame(kFrame);
    // That both crowds did the same work: how many were still walking at the end.
    int walking = 0;
    // Each comparison adds 0 or 1. An agent held up below 1 m/s at this instant is not counted,
    // even if its trip is unfinished.
    for (const bc::NavMeshAgent* a : agents)
        walking += glm::length(a->velocity()) > 1.f;
    state.counters["walking"] = walking;
}
BENCHMARK(BM_CrowdUpdate)->Arg(500)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

// The same walkers straight on dtCrowd: same mesh, capacity, avoidance, agent values and trips; each frame
// the positions are read back as the objects' would be.
void BM_RawDetourCrowd(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    NavMesh& mesh = cityMesh();
    bc::recast::CrowdPtr crowd(dtAllocCrowd());
    // The capacity has to cover the benchmark's argument, here 500, as addAgent returns -1 once
    // the crowd is full. The maximum radius of 1 m likewise has to cover the agents' 0.4 m.
    crowd->init(512, 1.f, &mesh.detour());
    // The getter returns a const pointer, so slot 0 is copied, changed and written back. Agents
    // use this slot because p is zero-initialised and its avoidance type stays 0.
    dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    // Five divisions on two rings plus the centre make 11 candidate velocities a pass, so up to 22
    // over two passes per agent.
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &avoid);
    dtCrowdAgentParams p{};
    p.radius = 0.4f;
    p.height = 1.8f;
    p.maxAcceleration = 8.f;
    p.maxSpeed = 3.5f;
    // Ranges scale with the radius: 0.4 * 8 = 3.2 m for neighbours and 0.4 * 30 = 12 m for path
    // shortcuts.
    p.collisionQueryRange = p.radius * 8.f;
    p.pathOptimizationRange = p.radius * 30.f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE;
    const float placement[3] = {2.f, 2.f, 2.f};
    const float extents[3] = {2.f, 4.f, 2.f};
    std::vector<int> agents;
    for (const Trip& t : trips(n)) {
        dtPolyRef ref = 0;
        float at[3];
        // Here ref and at hold the start; after addAgent has copied the position, both are reused
        // for the destination.
        mesh.query().findNearestPoly(&t.from.x, placement, &mesh.filter(), &ref, at);
        const int idx = crowd->addAgent(at, &p);
        mesh.query().findNearestPoly(&t.to.x, extents, &mesh.filter(), &ref, at);
        // This only files a request; the path is worked out during later updates, so the warm-up
        // frames must come before timing.
        crowd->requestMoveTarget(idx, ref, at);
        agents.push_back(idx);
    }
    std::vector<glm::vec3> positions(agents.size());
    const auto frame = [&] {
        crowd->update(kFrame, nullptr);
        for (std::size_t i = 0; i < agents.size(); ++i) {
            // npos is the agent's position on the mesh, copied out each frame to match the
            // engine's writing of object positions.
            const float* at = crowd->getAgent(agents[i])->npos;
            positions[i] = {at[0], at[1], at[2]};
        }
    };
    for (int f = 0; f < kWarmUpFrames; ++f)
        frame();
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(positions.data());
    }
    int walking = 0;
    // Same 1 m/s threshold as the engine's crowd, so the two counters can be compared.
    for (const int i : agents)
        walking += dtVlen(crowd->getAgent(i)->vel) > 1.f;
    state.counters["walking"] = walking;
}
BENCHMARK(BM_RawDetourCrowd)->Arg(500)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

}  // namespace
