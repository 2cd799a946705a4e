// The physics service beside raw Bullet doing the same work in the same run: stepping 1,000 falling
// bodies among 200 trigger volumes with contacts read back, and casting 10,000 rays into a still city;
// and the service's masked sight lines through a moving crowd.
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/World.h"

namespace {

using namespace bc;

// triggerAt fills rows of 16, so these make twelve full rows and a last one of 8.
constexpr int kTriggers = 200;
// Untimed lead-in for the stepping and ray benchmarks; in the two join benchmarks these steps are
// themselves part of the timed work.
constexpr int kWarmSteps = 5;
constexpr int kSteps = 300;  // fixed, so both sides simulate the very same fall
// Only the raw Bullet side is handed this value. The service's step() takes no length, so the two
// must agree or the comparison covers different falls.
constexpr float kStep = 0.02f;

// Where the step benchmark puts things: a grid of balls dropped from staggered heights onto a floor,
// trigger boxes on the floor under some of them.
glm::vec3 ballAt(int i) {
    // Rows of 32 at 1.5 spacing, with heights cycling through seven levels from 1 to 5.2. Ball 40
    // is column 8, row 1, level 5, so it starts at (-12, 4.5, -22.5). With radius 0.5, neighbours
    // in a row never start in contact.
    return {static_cast<float>(i % 32) * 1.5f - 24.f, 1.f + static_cast<float>(i % 7) * 0.7f,
            static_cast<float>(i / 32) * 1.5f - 24.f};
}
glm::vec3 triggerAt(int i) {
    // Rows of 16, 3 apart in x and 3.5 in z: zone 20 lands at (-12, 1, -20.5). The boxes are 2
    // high, so a centre at y = 1 stands them exactly on the floor.
    return {static_cast<float>(i % 16) * 3.f - 24.f, 1.f, static_cast<float>(i / 16) * 3.5f - 24.f};
}

// Hears every report, as the game's behaviours would.
class Counter : public Behaviour {
    BC_COMPONENT(Counter, Behaviour)
  public:
    void onTriggerEnter(Collider&) override { ++count; }
    void onTriggerStay(Collider&) override { ++count; }
    void onTriggerExit(Collider&) override { ++count; }
    void onCollisionEnter(const Collision&) override { ++count; }
    void onCollisionExit(const Collision&) override { ++count; }
    // One total for every kind of report. Trigger stays add to it again and again, while a lasting
    // collision adds only when it begins and ends, as there is no override for collision stay.
    std::int64_t count = 0;
};

// The service's side of the fall. Everything is created before the loop, so the timed part is
// step() alone, including whatever callbacks it makes into the Counters.
void BM_PhysicsStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World world;
    // Built on world, so it must be declared after it: locals are destroyed in reverse order and
    // physics goes first.
    PhysicsWorld physics(world, nullptr);
    GameObject& floor = world.createObject("Floor");
    // The floor is 1 thick, so this centre puts its top at y = 0, the level both placement
    // functions assume.
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>().size = {200, 1, 200};
    std::vector<Counter*> counters;
    for (int i = 0; i < n; ++i) {
        GameObject& o = world.createObject("Ball");
        o.transform().setPosition(ballAt(i));
        o.addComponent<SphereCollider>().radius = 0.5f;
        o.addComponent<Rigidbody>();
        // The pointer is kept while more objects and components are added, so this relies on
        // components staying at the same address.
        counters.push_back(&o.addComponent<Counter>());
    }
    for (int i = 0; i < kTriggers; ++i) {
        GameObject& o = world.createObject("Zone");
        o.transform().setPosition(triggerAt(i));
        auto& box = o.addComponent<BoxCollider>();
        box.size = {2, 2, 2};
        box.isTrigger = true;
        counters.push_back(&o.addComponent<Counter>());
    }
    for (int i = 0; i < kWarmSteps; ++i)
        physics.step();
    for (auto _ : state)
        physics.step();
    // Summed after timing ends, but the counts include the reports from the warm-up steps.
    std::int64_t reports = 0;
    for (const Counter* c : counters)
        reports += c->count;
    // A total over the run, not a mean, so it can be compared between runs only while kSteps stays
    // fixed. It counts callbacks, whereas the raw benchmark's figure counts touching pairs per
    // step; the two need not match.
    state.counters["reports"] = static_cast<double>(reports);
}
BENCHMARK(BM_PhysicsStep)->Arg(1000)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

// The same with Bullet alone: step, read every body's pose back, walk the touching contacts. Out of line,
// so that a profiler can count it on its own.
[[gnu::noinline]] std::int64_t rawStep(btDiscreteDynamicsWorld& world, btCollisionDispatcher& dispatcher,
                                       const std::vector<std::unique_ptr<btRigidBody>>& bodies,
                                       std::vector<btTransform>& poses) {
    // With zero substeps allowed, Bullet takes exactly one step of the given length, with no
    // accumulated time and no interpolation.
    world.stepSimulation(kStep, 0);
    // Written by index without a bounds check, so poses must already be at least as long as
    // bodies.
    for (std::size_t i = 0; i < bodies.size(); ++i)
        poses[i] = bodies[i]->getWorldTransform();
    std::int64_t touching = 0;
    // Bullet can keep a manifold for a pair that is merely close, with no points or with separated
    // ones, so its existence is not enough: a point must lie within the breaking threshold.
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
        for (int k = 0; k < man->getNumContacts(); ++k)
            if (man->getContactPoint(k).getDistance() <= man->getContactBreakingThreshold()) {
                ++touching;
                // One point settles the pair. A box resting on four points would still count once.
                break;
            }
    }
    return touching;
}

void BM_RawBulletStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // The order of these locals matters: each later one keeps pointers to earlier ones, and
    // destruction runs backwards.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Tuned as the service tunes it: still things sleep and keep their bounds.
    world.setForceUpdateAllAabbs(false);
    // Bullet boxes take half extents, so this is the service's 200 by 1 by 200 floor.
    btBoxShape floorShape(btVector3(100, 0.5f, 100));
    btRigidBody floor(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &floorShape));
    // The pose is set before the body is added, because its bounds are taken on joining and a
    // sleeping body's are not refreshed afterwards.
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addRigidBody(&floor);
    floor.forceActivationState(ISLAND_SLEEPING);
    std::vector<std::unique_ptr<btSphereShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < n; ++i) {
        // The body keeps only a raw pointer to its shape, so this vector owns the shapes. Its
        // growth moves the pointers, not the shapes themselves.
        shapes.push_back(std::make_unique<btSphereShape>(0.5f));
        btVector3 inertia;
        // For mass 1 and radius 0.5 this gives 0.4 * 1 * 0.25 = 0.1 about each axis. Left at zero,
        // Bullet would treat the ball as unable to rotate.
        shapes.back()->calculateLocalInertia(1, inertia);
        bodies.push_back(std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(1, nullptr, shapes.back().get(), inertia)));
        const glm::vec3 p = ballAt(i);
        bodies.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        bodies.back()->setDamping(0, 0.05f);
        world.addRigidBody(bodies.back().get());
    }
    btBoxShape zoneShape(btVector3(1, 1, 1));
    std::vector<std::unique_ptr<btCollisionObject>> zones;
    for (int i = 0; i < kTriggers; ++i) {
        zones.push_back(std::make_unique<btCollisionObject>());
        zones.back()->setCollisionShape(&zoneShape);
        // Contacts with a zone are still found and appear in the manifolds, but the solver does
        // not push on them, so balls fall through.
        zones.back()->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
        const glm::vec3 p = triggerAt(i);
        zones.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        // The exclusive or clears the static bit from the full mask, so zones form no pairs with
        // one another or with the floor, only with the balls.
        world.addCollisionObject(zones.back().get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        // A plain collision object starts out active. Asleep, it is skipped when Bullet refreshes
        // bounds on each step.
        zones.back()->forceActivationState(ISLAND_SLEEPING);
    }
    std::vector<btTransform> poses(bodies.size());
    std::int64_t touching = 0;
    auto step = [&] { touching += rawStep(world, dispatcher, bodies, poses); };
    for (int i = 0; i < kWarmSteps; ++i)
        step();
    for (auto _ : state)
        step();
    // The poses are never read otherwise; this keeps the compiler from dropping the copying that
    // is being measured.
    benchmark::DoNotOptimize(poses.data());
    state.counters["touching"] = static_cast<double>(touching);
    // The bodies, zones and floor were declared after world and die before it, while its
    // destructor still walks whatever it holds. They must be taken out first.
    for (auto& z : zones)
        world.removeCollisionObject(z.get());
    for (auto& b : bodies)
        world.removeRigidBody(b.get());
    world.removeRigidBody(&floor);
}
BENCHMARK(BM_RawBulletStep)->Arg(1000)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

// A still city: 1,000 buildings of assorted sizes on a floor, and rays from the street in all directions.
struct City {
    // The centre of the box and its full edge lengths; the raw side halves the size for Bullet.
    struct Building {
        glm::vec3 at, size;
    };
    std::vector<Building> buildings;
    // Parallel arrays: ray i starts at from[i] and goes along dir[i].
    std::vector<glm::vec3> from, dir;
    City() {
        // A fixed seed, so repeated runs of the same build get the same city and rays.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> u(0.f, 1.f);
        for (int i = 0; i < 1000; ++i) {
            // Footprints are 2 to 8 wide on a grid of 10, so buildings keep a gap of at least 2.
            // Heights run from 3 to 23, and half the height as the centre puts each base at y = 0.
            const glm::vec3 size(2.f + 6.f * u(rng), 3.f + 20.f * u(rng), 2.f + 6.f * u(rng));
            buildings.push_back({{static_cast<float>(i % 32) * 10.f - 160.f, size.y * 0.5f,
                                  static_cast<float>(i / 32) * 10.f - 160.f},
                                 size});
        }
        for (int i = 0; i < 10000; ++i) {
            from.push_back({u(rng) * 300.f - 150.f, 1.f + u(rng) * 4.f, u(rng) * 300.f - 150.f});
            // The vertical part ranges from -0.7 to 0.3 before scaling, so rays lean downwards.
            // Unit length is needed for kRayLength to be a true distance.
            dir.push_back(glm::normalize(glm::vec3(u(rng) - 0.5f, u(rng) - 0.7f, u(rng) - 0.5f)));
        }
    }
};
const City& city() {
    // Built on the first call and then shared, so both ray benchmarks use identical data. They
    // call it before their loops, which keeps the building untimed.
    static const City c;
    return c;
}
constexpr float kRayLength = 60.f;

void BM_Raycasts(benchmark::State& state) {
    const City& c = city();
    World world;
    PhysicsWorld physics(world, nullptr);
    GameObject& floor = world.createObject("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>().size = {400, 1, 400};
    for (const City::Building& b : c.buildings) {
        GameObject& o = world.createObject("Building");
        o.transform().setPosition(b.at);
        o.addComponent<BoxCollider>().size = b.size;
    }
    // A city that has been running a moment: Bullet has settled its still objects into their own tree.
    for (int i = 0; i < kWarmSteps; ++i)
        physics.step();
    // Indexes from and dir directly, so the argument must not exceed the 10,000 rays City makes.
    const int n = static_cast<int>(state.range(0));
    const int mask = LayerMask::kEverything;
    std::int64_t hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        for (int i = 0; i < n; ++i)
            hits += physics.raycast(c.from[i], c.dir[i], kRayLength, mask, hit);
    }
    // The library picks the iteration count here, so hits are given per pass. The scene is still
    // and the rays repeat, which makes this figure directly comparable with the raw one.
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycasts)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RawBulletRaycasts(benchmark::State& state) {
    const City& c = city();
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    // Takes full sizes like the service's collider and halves them for Bullet.
    auto add = [&](const glm::vec3& at, const glm::vec3& size) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
        objects.push_back(std::make_unique<btCollisionObject>());
        objects.back()->setCollisionShape(shapes.back().get());
        objects.back()->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        world.addCollisionObject(objects.back().get());
    };
    add({0, -0.5f, 0}, {400, 1, 400});
    for (const City::Building& b : c.buildings)
        add(b.at, b.size);
    // This world is never stepped, so bounds are refreshed by hand.
    world.updateAabbs();
    const int n = static_cast<int>(state.range(0));
    std::int64_t hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            const btVector3 a(c.from[i].x, c.from[i].y, c.from[i].z);
            const glm::vec3 e = c.from[i] + c.dir[i] * kRayLength;
            // Bullet wants two end points, not a direction and a length. The callback remembers
            // the closest hit so far, so each ray needs a fresh one.
            btCollisionWorld::ClosestRayResultCallback cb(a, btVector3(e.x, e.y, e.z));
            world.rayTest(a, cb.m_rayToWorld, cb);
            hits += cb.hasHit();
        }
    }
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    for (auto& o : objects)
        world.removeCollisionObject(o.get());
}
BENCHMARK(BM_RawBulletRaycasts)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Sight lines through a moving crowd on a layer the rays do not ask for: a city block of 100 buildings,
// N kinematic walkers circling the middle, and one line a walker from each walker's eyes to a target
// standing among them, masked to the buildings and the target. Each iteration moves the crowd and steps
// (not timed), then casts the N lines (timed): the crowd's boxes should cost the rays nothing.
void BM_MaskedRaycastsThroughCrowd(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    WorldSettings settings;
    // These indices must agree with the setLayer calls and the mask below.
    settings.layers[9] = "Buildings";
    settings.layers[10] = "Target";
    settings.layers[11] = "Crowd";
    World world(settings);
    PhysicsWorld physics(world, nullptr);
    // Centres run from -90 to 90 in steps of 20. The nearest to the middle are at 10 either way
    // and 8 wide, leaving a street from -6 to 6.
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            GameObject& b = world.createObject("Building");
            b.setLayer(9);
            b.transform().setPosition(
                {static_cast<float>(i) * 20.f - 90.f, 5.f, static_cast<float>(j) * 20.f - 90.f});
            b.addComponent<BoxCollider>().size = {8, 10, 8};
        }
    GameObject& target = world.createObject("Target");
    target.setLayer(10);
    target.transform().setPosition({0.f, 0.9f, 0.f});
    target.addComponent<SphereCollider>().radius = 0.5f;
    std::vector<GameObject*> walkers;
    for (int i = 0; i < n; ++i) {
        GameObject& w = world.createObject("Walker");
        w.setLayer(11);
        w.addComponent<Rigidbody>().isKinematic = true;
        w.addComponent<SphereCollider>().radius = 0.4f;
        walkers.push_back(&w);
    }
    const auto walk = [&](int frame) {
        for (int i = 0; i < n; ++i) {
            // Successive walkers are about 137.5 degrees apart, which scatters them round the
            // circle; each frame turns all of them by 0.01 radians.
            const float a = static_cast<float>(i) * 2.39996f + static_cast<float>(frame) * 0.01f;
            // Forty rings from 2 to 37.1: walker 45 is on ring 5, at radius 6.5.
            const float r = 2.f + static_cast<float>(i % 40) * 0.9f;
            walkers[static_cast<std::size_t>(i)]->transform().setPosition(
                {r * std::cos(a), 1.3f, r * std::sin(a)});
        }
        // Stepping after the move lets the physics take up the new positions before any line is
        // cast.
        physics.step();
    };
    for (int i = 0; i < kWarmSteps; ++i)
        walk(i);
    // Walkers are on layer 11, which is left out. A line starts at the centre of its walker's own
    // sphere, so including that layer would bring the walker itself into the query.
    const int mask = LayerMask::of(9) | LayerMask::of(10);
    std::int64_t clear = 0;
    // Continues from the warm-up's last frame, so the crowd does not jump back when measuring
    // begins.
    int frame = kWarmSteps;
    for (auto _ : state) {
        state.PauseTiming();
        walk(frame++);
        state.ResumeTiming();
        RaycastHit hit;
        // The line ends inside the target's sphere, so even an open view gives a hit. It counts as
        // clear only when that hit is the target; a building in between also returns true. The hit
        // is read only after a successful cast, as it is reused between walkers.
        for (const GameObject* w : walkers)
            clear += physics.linecast(w->transform().position(), {0.f, 0.9f, 0.f}, mask, hit) &&
                     hit.gameObject == &target;
    }
    state.counters["clear"] = static_cast<double>(clear) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MaskedRaycastsThroughCrowd)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A scene load's share of the physics: thousands of still colliders join, then the first steps (shapes,
// Bullet objects, the broadphase trees settling and rebuilt).
void BM_StaticCollidersJoin(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        World world;
        // Held by pointer so that it can be destroyed while the clock is paused, before world goes
        // out of scope.
        auto physics = std::make_unique<PhysicsWorld>(world, nullptr);
        for (int i = 0; i < n; ++i) {
            GameObject& o = world.createObject("Wall");
            // Rows of 100, 4 apart, with boxes 2 wide, so no two touch. Wall 250 is at (200, 1,
            // 8).
            o.transform().setPosition(
                {static_cast<float>(i % 100) * 4.f, 1.f, static_cast<float>(i / 100) * 4.f});
            o.addComponent<BoxCollider>().size = {2, 2, 2};
        }
        state.ResumeTiming();
        // The objects were made with the clock stopped; what is timed is the physics taking them
        // in during these steps.
        for (int i = 0; i < kWarmSteps; ++i)
            physics->step();
        state.PauseTiming();
        physics.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StaticCollidersJoin)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same walls in Bullet alone. Here creating the shapes and objects is timed along with the
// steps, as the service's share includes that work too.
void BM_RawBulletStaticCollidersJoin(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher(&config);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
        std::vector<std::unique_ptr<btBoxShape>> shapes;
        std::vector<std::unique_ptr<btCollisionObject>> objects;
        for (int i = 0; i < n; ++i) {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(1, 1, 1)));
            objects.push_back(std::make_unique<btCollisionObject>());
            objects.back()->setCollisionShape(shapes.back().get());
            objects.back()->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            objects.back()->setWorldTransform(btTransform(
                btQuaternion::getIdentity(),
                btVector3(static_cast<float>(i % 100) * 4.f, 1.f, static_cast<float>(i / 100) * 4.f)));
            world.addCollisionObject(objects.back().get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        }
        for (int i = 0; i < kWarmSteps; ++i)
            world.stepSimulation(kStep, 0);
        // Removal is needed before the objects die ahead of world, but it is not part of joining,
        // so it is left out of the time.
        state.PauseTiming();
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RawBulletStaticCollidersJoin)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
