#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "bench/workloads/CityFightTotals.h"
#include "platform/data/ProjectSettings.h"

namespace bc {

class NavigationService;
class PhysicsWorld;
class World;
class WorkerPool;

// The "city fight": a fixed workload for the engine's cost per frame, made so that any engine can run
// the same one. A 200 m city of 100 buildings on a 20 m grid with 12 m streets; a player walking a 40 m
// square through the middle at 3 m/s; N hunters on the streets that chase it along navigation paths,
// look for it with a ray every physics step, strike when near, and count their reach volume meeting it.
// Everything runs through the engine's own objects, behaviours, frame loop, physics and navigation.
//
// Hunter starts: std::mt19937 seeded with `seed`; for each hunter in turn one of the 18 street centre
// lines by std::uniform_int_distribution<int>(0, 17) (0-8 run along x at z = -80 + 20 i, 9-17 along z at
// x = -80 + 20 (i - 9)), then its place along that line by std::uniform_real_distribution<float>(-96, 96).
class CityFight {
  public:
    struct Options {
        int hunters = 200;
        std::uint32_t seed = 42;
        // Threads beside the main one for the batched sight lines and path searches; 0: none.
        int workers = 0;
    };

    static constexpr int kWarmUpFrames = 120;
    static constexpr int kMeasuredFrames = 600;
    static constexpr float kFrameTime = 1.f / 60.f;

    // Layers: each kind of thing on its own, so that the sight rays and the reach volumes meet only
    // what they look for.
    static constexpr int kGroundLayer = 8;
    static constexpr int kBuildingLayer = 9;
    static constexpr int kPlayerLayer = 10;
    static constexpr int kHunterLayer = 11;
    static constexpr int kReachLayer = 12;

    explicit CityFight(Options options);
    ~CityFight();
    CityFight(const CityFight&) = delete;
    CityFight& operator=(const CityFight&) = delete;

    // Makes the world, its physics and navigation, the city, the player and the hunters, and builds the
    // navigation mesh (timed on its own). False, with `error()` saying why, when no mesh could be built.
    bool setUp();
    const std::string& error() const { return error_; }
    // Wall-clock milliseconds of the mesh build in setUp.
    double navMeshBuildMs() const { return navMeshBuildMs_; }
    // Builds the city's mesh once more, from the colliders and bypassing the cache; milliseconds.
    double buildNavMesh();

    // Runs frames of 1/60 s, adding to the totals and the CPU time.
    void runFrames(int frames);
    // Counting and timing start again from here (after the warm-up).
    void resetTotals();
    const CityFightTotals& totals() const { return totals_; }
    int framesCounted() const { return framesCounted_; }
    // Process CPU milliseconds per frame, over the frames counted.
    double meanFrameMs() const;

    int hunterCount() const { return options_.hunters; }
    World& world() { return *world_; }
    PhysicsWorld& physics() { return *physics_; }
    NavigationService& navigation() { return *navigation_; }

    // Where the hunters start (see above).
    static std::vector<glm::vec3> hunterStarts(int count, std::uint32_t seed);
    // The player's walk: the corners of its square, from where it stands at time 0.
    static std::vector<glm::vec3> playerLoop();

  private:
    void buildCity();
    void addPlayer();
    void addHunters();

    Options options_;
    ProjectSettings project_;
    CityFightTotals totals_;  // outlives the world that points at it
    std::unique_ptr<WorkerPool> pool_;  // outlives the world too
    std::unique_ptr<World> world_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<NavigationService> navigation_;
    std::string error_;
    double navMeshBuildMs_ = 0.0;
    double cpuSeconds_ = 0.0;
    int framesCounted_ = 0;
};

}  // namespace bc
