// City life per frame: N blocks, each with 30 traffic cars on two lanes round it, 40 pedestrians walking
// its sidewalk nodes and 10 guards patrolling beyond the road, all from the shipped templates. The player
// stands away from the blocks, so the sight volume neither places nor recycles anyone: the measured frame
// is the steady cost of the traffic, the walkers and the patrols.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/game/BenchGame.h"
#include "game/enemies/Nodes.h"
#include "game/enemies/PedestrianManager.h"
#include "packages/paths/WaypointFollower.h"
#include "packages/paths/WaypointPath.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kBlockSpacing = 100.f;
constexpr int kCarsPerLane = 15;
constexpr int kNodesPerBlock = 40;
constexpr int kPatrolsPerBlock = 10;
constexpr int kWarmUpFrames = 300;
constexpr int kMeasuredFrames = 600;

// Builds the city in its constructor and reports failure through error(), which the caller must
// check before running frames. A failed build stops part way and leaves the object fit only for
// reading the error.
class CityLife {
  public:
    explicit CityLife(int blocks) {
        World& w = game_.world();
        // 300 m square about the origin, so it reaches 150 m each way. That holds the player at
        // -140 and the farthest patrol of four blocks, at 141.
        solid("Ground", {0.f, -0.5f, 0.f}, {kBlockSpacing * 2.f + 100.f, 1.f, kBlockSpacing * 2.f + 100.f});
        pool_ = &w.createObject("PedestrianManager").addComponent<bc::PedestrianManager>();
        pool_->pedsToPool = {bc::AssetRef{"templates/city/PedestrianOffice.json"},
                             bc::AssetRef{"templates/city/PedestrianShopper.json"},
                             bc::AssetRef{"templates/city/PedestrianStudent.json"},
                             bc::AssetRef{"templates/city/PedestrianElder.json"}};
        // One pedestrian for each sidewalk node, so this 40 has to follow kNodesPerBlock. It is
        // set before the first frame, in which the pool is filled.
        pool_->noOfPeds = 40 * blocks;
        if (!place("templates/Player.json", {-140.f, 0.05f, -140.f})) return;
        // Two blocks to a row: block 3 stands at (100, 0, 100). A fifth would be centred at z =
        // 200, off the ground.
        for (int b = 0; b < blocks; ++b)
            block(glm::vec3(kBlockSpacing * static_cast<float>(b % 2), 0.f,
                            kBlockSpacing * static_cast<float>(b / 2)));
        if (!error_.empty()) return;
        // Built once all the ground, sidewalks and buildings stand, and before any frame runs an
        // agent. The name carries the block count, so the two layouts don't share one.
        game_.services().navigation().build("bench-city-life-" + std::to_string(blocks));
        frames(1);  // the pool makes its pedestrians
        // Every node gets its pedestrian (a draw can come up busy: try again).
        for (const auto& n : nodes_)
            for (int tries = 0, before = out(); tries < 5000 && out() == before; ++tries)
                pool_->Shoot(n.get());
        // A node may use up its 5000 tries without a pedestrian. That ends the benchmark with an
        // error instead of timing a thinner crowd.
        if (out() < pool_->noOfPeds) error_ = "the pool did not place every pedestrian";
    }
    const std::string& error() const { return error_; }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            game_.world().frame(kFrame);
    }
    // Pedestrians and patrols under way, and cars on the move: the workload is alive.
    int walking() const {
        int n = 0;
        // Searches the whole world, so pedestrians and guards are counted together; the 0.1
        // threshold leaves out those standing still.
        for (const bc::Component* c : game_.world().findComponents(bc::NavMeshAgent::staticType())) {
            const auto* agent = static_cast<const bc::NavMeshAgent*>(c);
            if (agent->isActiveAndEnabled() && glm::length(agent->velocity()) > 0.1f) ++n;
        }
        return n;
    }
    int driving() const {
        int n = 0;
        for (const bc::Component* c : game_.world().findComponents(bc::WaypointFollower::staticType())) {
            const auto* f = static_cast<const bc::WaypointFollower*>(c);
            if (f->isActiveAndEnabled() && f->currentSpeed() > 0.5f) ++n;
        }
        return n;
    }
    int out() const {
        int n = 0;
        // Pooled pedestrians that are switched on. The constructor also uses this count to see
        // whether a Shoot call took effect.
        for (const auto& h : pool_->pooledObjects)
            if (h && h->activeSelf()) ++n;
        return n;
    }
    void sections(benchmark::State& state) { game_.profileSections(state, kFrame); }

  private:
    using World = bc::World;

    void solid(const std::string& name, const glm::vec3& at, const glm::vec3& size) {
        bc::GameObject& o = game_.world().createObject(name);
        o.transform().setPosition(at);
        o.addComponent<bc::BoxCollider>().size = size;
    }
    // Returns null when the template doesn't load, with the reason left in error_. Callers stop
    // building at that point, and the constructor checks the text later.
    bc::GameObject* place(const char* file, const glm::vec3& at) {
        bc::GameObject* t = game_.loader().loadTemplate(file);
        if (!t) {
            error_ = std::string("no template ") + file;
            return nullptr;
        }
        bc::GameObject& o = game_.world().instantiate(*t, at, glm::quat(1.f, 0.f, 0.f, 0.f));
        o.setActive(true);
        return &o;
    }
    bc::WaypointPath& lane(const glm::vec3& centre, float half) {
        World& w = game_.world();
        bc::GameObject& road = w.createObject("Lane");
        auto& path = road.addComponent<bc::WaypointPath>();
        path.cornerRadius = 8.f;
        // The corners run round the square in order, so both lanes of a block go the same way
        // round. With a half width of 29 the first two are 58 m apart.
        for (const glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, 1), glm::vec2(1, -1)}) {
            bc::GameObject& p = w.createObject("Corner", &road.transform());
            p.transform().setPosition(centre + glm::vec3(c.x * half, 0.f, c.y * half));
            path.waypoints.emplace_back(&p.transform());
        }
        return path;
    }
    // Laid out from the centre outwards by half widths: building 20, walkers' ring 23, sidewalk
    // edge 27, lanes 29 and 33, patrols from 40. Changing one means checking its neighbours, or
    // walkers end up in a wall or on the road.
    void block(const glm::vec3& centre) {
        solid("Sidewalk", centre + glm::vec3(0.f, 0.07f, 0.f), {54.f, 0.14f, 54.f});
        solid("Building", centre + glm::vec3(0.f, 6.f, 0.f), {40.f, 12.f, 40.f});
        const char* cars[] = {"templates/city/Sedan.json", "templates/city/Taxi.json",
                              "templates/city/Van.json"};
        for (float half : {29.f, 33.f}) {
            bc::WaypointPath& path = lane(centre, half);
            // Measured on the finished curve, not on the square, because the corners are rounded.
            const float length = path.curve().length();
            for (int i = 0; i < kCarsPerLane; ++i) {
                bc::GameObject* car = place(cars[i % 3], centre);
                if (!car) return;
                // Used without a check, so all three car templates must carry a WaypointFollower.
                auto* f = car->getComponent<bc::WaypointFollower>();
                f->path = &path;
                // Spreads the cars evenly along the lane: on a 225 m curve they would be 15 m
                // apart, with car 3 starting at 45 m.
                f->startDistance = length * static_cast<float>(i) / kCarsPerLane;
            }
        }
        sidewalkRing(centre, 23.f);
        for (int i = 0; i < kPatrolsPerBlock; ++i) {
            const float along = -40.f + 9.f * static_cast<float>(i);
            // Guards alternate between two sides of the block: guard 0 stands at (-40, 0, -48),
            // guard 1 at (40, 0, -31), guard 9 at (40, 0, 41), all relative to the centre and
            // outside the outer lane.
            const glm::vec3 at = i % 2 ? glm::vec3(40.f, 0.f, along) : glm::vec3(along, 0.f, -48.f);
            if (!place("templates/city/PatrolGuard.json", centre + at)) return;
        }
    }
    // Walks the square's edge at even steps. With a half width of 23 the edge is 184 m long and
    // the 40 nodes are 4.6 m apart.
    void sidewalkRing(const glm::vec3& centre, float half) {
        World& w = game_.world();
        std::vector<bc::GameObject*> ring;
        for (int i = 0; i < kNodesPerBlock; ++i) {
            const float t = 8.f * half * static_cast<float>(i) / kNodesPerBlock;  // along the square's edge
            // Always 0 to 3, as t stays below the full edge length; it indexes offsets below.
            const int side = static_cast<int>(t / (2.f * half));
            // Position along the side, from -half to half. Node 13 has t = 59.8, so it is on side
            // 1 with s = 59.8 - 46 - 23 = -9.2, which puts it at (23, 0, -9.2).
            const float s = t - 2.f * half * static_cast<float>(side) - half;
            // Each side starts at the corner where the one before it ended, so consecutive nodes
            // are neighbours on the ground too. The linking below relies on that.
            const glm::vec3 offsets[] = {{s, 0.f, -half}, {half, 0.f, s}, {-s, 0.f, half}, {-half, 0.f, -s}};
            bc::GameObject& n = w.createObject("Node");
            n.setTag("PedestrianNode");
            n.transform().setPosition(centre + offsets[side]);
            auto& volume = n.addComponent<bc::SphereCollider>();
            // A trigger, so the volume notices walkers without blocking them. At 1.6 m across it
            // stays clear of the next node's, 4.6 m on.
            volume.isTrigger = true;
            volume.radius = 0.8f;
            volume.center = {0.f, 0.9f, 0.f};
            n.addComponent<bc::Nodes>();
            ring.push_back(&n);
            nodes_.emplace_back(&n);
        }
        // A second pass, since a node links to the one after it, which must exist first.
        for (std::size_t i = 0; i < ring.size(); ++i) {
            auto& links = ring[i]->getComponent<bc::Nodes>()->connect_Nodes;
            // The size is added before the 1 is taken off because the index is unsigned: node 0
            // links back to node 39.
            links.emplace_back(ring[(i + ring.size() - 1) % ring.size()]);
            links.emplace_back(ring[(i + 1) % ring.size()]);
        }
    }

    // Declared first so that it is destroyed last: pool_ and the handles in nodes_ refer to
    // objects in its world.
    bc::bench::BenchGame game_;
    bc::PedestrianManager* pool_ = nullptr;
    std::vector<bc::Handle<bc::GameObject>> nodes_;
    std::string error_;
};

// Blocks: 1, and 4 (each the same, side by side): the second should cost about four times the first.
void BM_CityLife(benchmark::State& state) {
    CityLife city(static_cast<int>(state.range(0)));
    if (!city.error().empty()) {
        state.SkipWithError(city.error().c_str());
        return;
    }
    city.frames(kWarmUpFrames);
    for (auto _ : state)
        city.frames(1);
    // Runs 120 more frames, so the three counts below describe the city after those, not at the
    // end of the timed loop.
    city.sections(state);
    state.counters["pedestrians"] = city.out();
    state.counters["walking"] = city.walking();
    state.counters["driving"] = city.driving();
}
BENCHMARK(BM_CityLife)->Arg(1)->Arg(4)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

}  // namespace
