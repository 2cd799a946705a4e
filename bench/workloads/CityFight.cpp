/*
 * Builds and times a fixed crowd scene: a grid city, one walking player and a set of hunters, run
 * through the engine's own world, physics and navigation. The constructor fixes which layers may
 * meet, setUp makes the services first and the objects next, and bakes the navigation mesh last,
 * because the bake reads the colliders. runFrames then steps the world and adds up process CPU
 * time, while the hunters raise the counts in the shared totals_, which they reach as a world
 * service. Call setUp before anything that touches the world, and resetTotals after the warm-up so
 * that the mean covers measured frames alone.
 */
#include "bench/workloads/CityFight.h"

#include <chrono>
#include <ctime>
#include <random>

#include "bench/workloads/CityFightHunter.h"
#include "bench/workloads/CityFightPlayer.h"
#include "platform/navigation/NavigationService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/WorkerPool.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

constexpr float kCitySize = 200.f;
constexpr int kBlocks = 10;          // buildings per row and per column
constexpr float kBlockPitch = 20.f;  // building centres at -90, -70, ..., 90
constexpr glm::vec3 kBuilding{8.f, 10.f, 8.f};
constexpr int kStreetLines = 9;       // centre lines at -80, -60, ..., 80, along x and along z
// The ground ends at 100, so a start at the full reach still has 4 m of street before the edge.
constexpr float kStreetReach = 96.f;  // hunters start at most this far along a line from the middle
constexpr float kLoopHalf = 20.f;     // the player's square: corners at (+-20, 0, +-20)
constexpr float kCapsuleRadius = 0.4f;
constexpr float kCapsuleHeight = 1.8f;
constexpr float kReachRadius = 1.5f;

// Counts the CPU time of all the process's threads, so work moved to the pool is still charged,
// while time spent asleep is not.
double cpuSecondsNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A kinematic capsule standing on its object's origin: the player and each hunter.
void addStandingCapsule(GameObject& o) {
    auto& body = o.addComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& capsule = o.addComponent<CapsuleCollider>();
    capsule.radius = kCapsuleRadius;
    capsule.height = kCapsuleHeight;
    // A capsule is centred on its middle; raising it by half its height, 0.9 m, puts its feet at
    // the object's origin, which the paths and starts place at y = 0.
    capsule.center = {0.f, kCapsuleHeight / 2.f, 0.f};
}

}  // namespace

// The pairs are switched off here because setUp hands project_ to both the world settings and the
// physics world; the reach layer is also cut off from itself.
CityFight::CityFight(Options options) : options_(options) {
    // Reach volumes look for the player alone: no pairs with the other hunters, their volumes or the city.
    for (int layer = 0; layer < 32; ++layer)
        if (layer != kPlayerLayer) project_.setCollides(kReachLayer, layer, false);
}

// Navigation and physics were built on the world, so they go before it; the pool and the totals,
// which the world points at, are members declared earlier and go after this body.
CityFight::~CityFight() {
    navigation_.reset();
    physics_.reset();
    world_.reset();
}

// The draw order is part of the workload: line first, then place, for each hunter. Swapping the
// two draws or adding one moves the starts for a given seed. A count of zero or less gives an
// empty list. Example: l = 11 gives 11 % 9 = 2 and centre = -80 + 40 = -40, and as 11 is not below
// 9 the hunter stands at (-40, 0, offset).
std::vector<glm::vec3> CityFight::hunterStarts(int count, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> line(0, 2 * kStreetLines - 1);
    std::uniform_real_distribution<float> along(-kStreetReach, kStreetReach);
    std::vector<glm::vec3> starts;
    starts.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        const int l = line(rng);
        const float offset = along(rng);
        const float centre = -80.f + kBlockPitch * static_cast<float>(l % kStreetLines);
        starts.push_back(l < kStreetLines ? glm::vec3(offset, 0.f, centre) : glm::vec3(centre, 0.f, offset));
    }
    return starts;
}

// The corners at +-20 are crossings of street centre lines, so each 40 m leg runs down the middle
// of a street and clears the buildings.
std::vector<glm::vec3> CityFight::playerLoop() {
    return {{-kLoopHalf, 0.f, -kLoopHalf},
            {kLoopHalf, 0.f, -kLoopHalf},
            {kLoopHalf, 0.f, kLoopHalf},
            {-kLoopHalf, 0.f, kLoopHalf}};
}

bool CityFight::setUp() {
    WorldSettings settings = project_.toWorldSettings();
    settings.layers[kGroundLayer] = "Ground";
    settings.layers[kBuildingLayer] = "Buildings";
    settings.layers[kPlayerLayer] = "Player";
    settings.layers[kHunterLayer] = "Hunters";
    settings.layers[kReachLayer] = "HunterReach";
    // On a repeated setUp the old services must go before the next line replaces the world they
    // refer to.
    navigation_.reset();
    physics_.reset();
    world_ = std::make_unique<World>(settings);
    physics_ = std::make_unique<PhysicsWorld>(*world_, &project_);
    if (options_.workers > 0) {
        // The old world is already gone here, so replacing the pool leaves no world pointing at a
        // dead one.
        pool_ = std::make_unique<WorkerPool>(options_.workers);
        world_->setService(pool_.get());
    }
    NavMeshBuildSettings mesh;
    mesh.agentRadius = kCapsuleRadius;
    mesh.agentHeight = kCapsuleHeight;
    navigation_ = std::make_unique<NavigationService>(*world_, mesh);
    // The capsules already stand in the city when the mesh is built; this mask keeps them out of
    // it, so that only ground and buildings shape the walkable area.
    navigation_->setLayerMask(
        static_cast<std::uint32_t>(LayerMask::of(kGroundLayer) | LayerMask::of(kBuildingLayer)));
    world_->setService(&totals_);

    // The player comes before the hunters, because addHunters finds it by name and uses the result
    // without a null check.
    buildCity();
    addPlayer();
    addHunters();
    navMeshBuildMs_ = buildNavMesh();
    if (!navigation_->mesh()) {
        error_ =
            navigation_->lastError().empty() ? "the city has no navigation mesh" : navigation_->lastError();
        return false;
    }
    // Clears the counts and times, so the first runFrames starts from zero.
    resetTotals();
    return true;
}

double CityFight::buildNavMesh() {
    const auto start = std::chrono::steady_clock::now();
    // No cache key: every call is a full build from the colliders.
    navigation_->build("");
    // The time is returned even when the build fails; setUp tells failure by the absence of a
    // mesh.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void CityFight::buildCity() {
    GameObject& ground = world_->createObject("Ground");
    ground.setLayer(kGroundLayer);
    auto& slab = ground.addComponent<BoxCollider>();
    slab.size = {kCitySize, 1.f, kCitySize};
    slab.center = {0.f, -0.5f, 0.f};  // its top is the street level, y = 0

    // -20 * 9 / 2 = -90, so the ten centres run from -90 to 90 and the grid is centred on the
    // origin.
    const float first = -kBlockPitch * (kBlocks - 1) / 2.f;
    for (int i = 0; i < kBlocks; ++i)
        for (int j = 0; j < kBlocks; ++j) {
            GameObject& b = world_->createObject("Building");
            b.setLayer(kBuildingLayer);
            // Half the height, 5 m, puts the base of the box at street level.
            b.transform().setPosition({first + kBlockPitch * static_cast<float>(i), kBuilding.y / 2.f,
                                       first + kBlockPitch * static_cast<float>(j)});
            b.addComponent<BoxCollider>().size = kBuilding;
        }
}

void CityFight::addPlayer() {
    GameObject& player = world_->createObject("Player");
    player.setLayer(kPlayerLayer);
    const std::vector<glm::vec3> loop = playerLoop();
    player.transform().setPosition(loop.front());
    addStandingCapsule(player);
    player.addComponent<CityFightPlayer>().setLoop(loop);
}

void CityFight::addHunters() {
    const Transform& player = world_->find("Player")->transform();
    // Hunters and ground are left out, so the crowd never blocks its own view of the player.
    const int sight = LayerMask::of(kBuildingLayer) | LayerMask::of(kPlayerLayer);
    const std::vector<glm::vec3> starts = hunterStarts(options_.hunters, options_.seed);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        GameObject& h = world_->createObject("Hunter");
        h.setLayer(kHunterLayer);
        h.transform().setPosition(starts[i]);
        addStandingCapsule(h);
        auto& hunter = h.addComponent<CityFightHunter>();
        hunter.target = &player;
        // The index spreads the path queries over 30 frames: with 200 hunters, 20 of those frames
        // get 7 queries and the other 10 get 6.
        hunter.slot = static_cast<int>(i);
        hunter.sightMask = sight;
        hunter.targetLayer = kPlayerLayer;

        // The reach volume sits on a child so that it can have a layer of its own; it rides the body.
        GameObject& reach = world_->createObject("Reach", &h.transform());
        reach.setLayer(kReachLayer);
        reach.transform().setLocalPosition({0.f, kCapsuleHeight / 2.f, 0.f});
        auto& ball = reach.addComponent<SphereCollider>();
        // On level ground a contact begins when the two bodies' axes are within 1.5 + 0.4 = 1.9 m.
        ball.radius = kReachRadius;
        ball.isTrigger = true;
    }
}

void CityFight::runFrames(int frames) {
    const double start = cpuSecondsNow();
    for (int i = 0; i < frames; ++i)
        world_->frame(kFrameTime);
    cpuSeconds_ += cpuSecondsNow() - start;
    framesCounted_ += frames > 0 ? frames : 0;
}

void CityFight::resetTotals() {
    // Zeroed in place: the world holds this object's address as a service.
    totals_ = {};
    cpuSeconds_ = 0.0;
    framesCounted_ = 0;
}

double CityFight::meanFrameMs() const {
    return framesCounted_ > 0 ? cpuSeconds_ * 1e3 / framesCounted_ : 0.0;
}

}  // namespace bc
