// Driving cost per frame: 20 cars on a flat ground, each holding 40 km/h round a circle of its own (half
// lock), 30 m apart, so that nothing meets but the wheels and the road. BM_CarsDriving/N is the game's car
// (a Rigidbody and box, the vehicle package's input and controller, four wheel objects placed, steered and
// spun each frame) in a world as the game makes one; BM_RawBulletVehicles/N is the same cars on bare
// Bullet: a discrete dynamics world, the same compound chassis, Bullet's raycast vehicle with its default
// ray caster and the same tuning and pedals, stepped at the same fixed 0.02 s, each wheel's transform worked
// out once a frame. One iteration is one frame of 1/60 s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "bench/game/BenchGame.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/CarInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
// The physics step is longer than the frame, so steps and frames don't pair up: 600 measured
// frames are 10 s, or about 500 steps, and roughly one frame in six runs no step at all. The
// reported time is a mean over both kinds of frame.
constexpr float kStep = 0.02f;
constexpr int kWarmUpFrames = 300;
constexpr int kMeasuredFrames = 600;
// In metres per second, about 11.11, the unit in which throttleFor compares speeds.
constexpr float kCruise = 40.f / 3.6f;
constexpr float kMass = 1200.f;
// Wheel mounts relative to the car's origin, shared by both versions. The order matters: indices 0
// and 1 (z = 1.3) are the steered pair, 2 and 3 (z = -1.3) the driven pair, and the loops below
// choose by index.
const btVector3 kHangs[4] = {
    {-0.8f, 0.55f, 1.3f}, {0.8f, 0.55f, 1.3f}, {-0.8f, 0.55f, -1.3f}, {0.8f, 0.55f, -1.3f}};

// Five cars to a row, and i / 5 must stay an integer division to give the row: car 7 stands at
// (60, 0.05, 30). Twenty cars fill 120 m by 90 m, well inside ground that reaches 300 m from the
// origin.
btVector3 placeOf(int i) {
    return btVector3(static_cast<float>(i % 5) * 30.f, 0.05f, static_cast<float>(i / 5) * 30.f);
}

// The driver both versions share: gas below the cruising speed, half lock to the right.
float throttleFor(float speed) {
    // On or off, with no braking here: at 11.0 m/s the pedal is at 0.6, at 11.2 m/s it is
    // released, so the speed hovers about kCruise.
    return speed < kCruise ? 0.6f : 0.f;
}

class GameCars {
  public:
    explicit GameCars(int n) {
        bc::World& w = game_.world();
        bc::GameObject& ground = w.createObject("Ground");
        // A box 1 m high centred at -0.5 has its top at y = 0, the level the cars are dropped to
        // from 0.05.
        ground.transform().setPosition({0.f, -0.5f, 0.f});
        ground.addComponent<bc::BoxCollider>().size = {600.f, 1.f, 600.f};
        for (int i = 0; i < n; ++i)
            cars_.push_back(&make(w, placeOf(i)));
    }
    // Pedals are written before the world's frame so that the frame runs on them. They stay as
    // written until the next call.
    void frame() {
        for (bc::CarController* c : cars_) {
            auto* in = c->gameObject().getComponent<bc::CarInput>();
            in->throttle = throttleFor(c->speed());
            in->steer = 0.5f;
        }
        game_.world().frame(kFrame);
    }
    float meanSpeed() const {
        float s = 0.f;
        for (const bc::CarController* c : cars_)
            s += c->speed();
        // Needs at least one car, as zero cars would give 0 / 0.
        return s / static_cast<float>(cars_.size());
    }
    bc::bench::BenchGame& game() { return game_; }

  private:
    static bc::CarController& make(bc::World& w, const btVector3& at) {
        bc::GameObject& c = w.createObject("Car");
        c.transform().setPosition({at.x(), at.y(), at.z()});
        bc::Rigidbody& rb = c.addComponent<bc::Rigidbody>();
        rb.mass = kMass;
        rb.angularDrag = 0.5f;
        bc::BoxCollider& box = c.addComponent<bc::BoxCollider>();
        // Full edge lengths, where Bullet's box below takes half of each. Centred at 0.85, the box
        // spans y from 0.4 to 1.3 above the car's origin.
        box.size = {1.8f, 0.9f, 4.2f};
        box.center = {0.f, 0.85f, 0.f};
        // Throttle and steering come from frame(), not from a keyboard or pad.
        c.addComponent<bc::CarInput>().readDevices = false;
        bc::CarController& cc = c.addComponent<bc::CarController>();
        for (int i = 0; i < 4; ++i) {
            bc::GameObject& wheel = w.createObject("Wheel");
            wheel.transform().setParent(&c.transform(), false);
            // Set after the parent, so that the mount is measured from the car and not from the
            // world's origin.
            wheel.transform().setLocalPosition({kHangs[i].x(), kHangs[i].y(), kHangs[i].z()});
            cc.wheels.push_back({bc::Handle<bc::GameObject>(&wheel), i < 2, i >= 2});
        }
        return cc;
    }
    bc::bench::BenchGame game_;
    // Pointers to components that live in game_'s world, valid while their cars exist.
    std::vector<bc::CarController*> cars_;
};

class RawCars {
  public:
    explicit RawCars(int n)
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_), raycaster_(&world_) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        groundShape_ = std::make_unique<btBoxShape>(btVector3(300.f, 0.5f, 300.f));
        ground_ = std::make_unique<btRigidBody>(0.f, nullptr, groundShape_.get());
        ground_->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world_.addRigidBody(ground_.get());
        box_ = std::make_unique<btBoxShape>(btVector3(0.9f, 0.45f, 2.1f));
        // A body's centre of mass is its origin, so the compound lifts the box by 0.85 and leaves
        // the centre of mass low. All the cars share this one shape, which the bodies don't own.
        chassisShape_ = std::make_unique<btCompoundShape>();
        chassisShape_->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.85f, 0)),
                                     box_.get());
        // Never attached to an object: it is only read, so that a change to the controller's
        // defaults reaches both versions.
        bc::CarController defaults;
        tuning_.m_suspensionStiffness = defaults.suspensionStiffness;
        tuning_.m_suspensionDamping = defaults.suspensionDamping;
        tuning_.m_suspensionCompression = defaults.suspensionDamping * 0.8f;
        tuning_.m_frictionSlip = defaults.grip;
        // Bullet wants this one in centimetres.
        tuning_.m_maxSuspensionTravelCm = defaults.suspensionTravel * 100.f;
        // Twenty times the car's weight, 235440 N, as the ceiling for one wheel's suspension.
        tuning_.m_maxSuspensionForce = 20.f * kMass * 9.81f;
        for (int i = 0; i < n; ++i)
            add(placeOf(i), defaults);
    }
    // The world holds plain pointers, and cars_ and ground_ are declared after it, so they are
    // freed first. Without these removals the world's own destructor would walk over freed bodies.
    ~RawCars() {
        for (Car& c : cars_) {
            world_.removeAction(c.vehicle.get());
            world_.removeRigidBody(c.body.get());
        }
        world_.removeRigidBody(ground_.get());
    }
    // Whole steps are taken out of the accumulated time and the rest is carried over: the first
    // frame leaves 0.0167 s and no step, the second reaches 0.0333 s, takes one step and leaves
    // 0.0133 s.
    void frame() {
        accumulated_ += kFrame;
        while (accumulated_ >= kStep) {
            accumulated_ -= kStep;
            // Inside the step loop because Bullet clears applied forces after a step: the drag set
            // in drive() would otherwise act on the first one only.
            for (Car& c : cars_)
                drive(c);
            // Zero substeps makes Bullet advance by exactly the time given, with no clock or
            // interpolation of its own on top of accumulated_.
            world_.stepSimulation(kStep, 0, kStep);
        }
        for (Car& c : cars_)
            for (int i = 0; i < c.vehicle->getNumWheels(); ++i)
                c.vehicle->updateWheelTransform(i, true);
    }
    float meanSpeed() const {
        float s = 0.f;
        for (const Car& c : cars_)
            s += c.vehicle->getCurrentSpeedKmHour() / 3.6f;
        return s / static_cast<float>(cars_.size());
    }

  private:
    // The vehicle points at the body, so it is declared after it and destroyed before it.
    struct Car {
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btRaycastVehicle> vehicle;
        bc::CarGearbox gearbox;
    };
    void add(const btVector3& at, const bc::CarController& d) {
        Car c;
        btVector3 inertia(0, 0, 0);
        chassisShape_->calculateLocalInertia(kMass, inertia);
        c.body = std::make_unique<btRigidBody>(kMass, nullptr, chassisShape_.get(), inertia);
        c.body->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        // No linear damping, since drive() applies the air drag itself; the angular 0.5 matches
        // the Rigidbody's angularDrag.
        c.body->setDamping(0.f, 0.5f);
        world_.addRigidBody(c.body.get());
        c.vehicle = std::make_unique<btRaycastVehicle>(tuning_, c.body.get(), &raycaster_);
        // Right is x, up is y, forward is z.
        c.vehicle->setCoordinateSystem(0, 1, 2);
        for (int i = 0; i < 4; ++i) {
            btWheelInfo& w = c.vehicle->addWheel(kHangs[i], btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                 d.suspensionTravel, d.wheelRadius, tuning_, i < 2);
            w.m_rollInfluence = 0.1f;
            w.m_wheelsDampingRelaxation = d.suspensionDamping;
            w.m_wheelsDampingCompression = d.suspensionDamping * 0.8f;
        }
        world_.addAction(c.vehicle.get());
        // Growing the vector moves only the owning pointers. The bodies and vehicles stay where
        // they are on the heap, so the world's pointers hold.
        cars_.push_back(std::move(c));
    }
    void drive(Car& c) {
        const float v = c.vehicle->getCurrentSpeedKmHour() / 3.6f;
        const float throttle = throttleFor(v);
        c.gearbox.update(v, 0.34f, false);
        // Halved because the two rear wheels share the force.
        const float force = c.gearbox.wheelForce(throttle, 0.34f) / 2.f;
        // Half lock, narrowed with speed as the controller narrows it.
        const float fade = std::min(std::abs(v) / steer_.steerFadeSpeed, 1.f);
        // At rest this is half of maxSteerAngle; from steerFadeSpeed upwards it is half of
        // highSpeedSteerAngle, and between the two it is linear. The result is in degrees.
        const float steer =
            0.5f * (steer_.maxSteerAngle + (steer_.highSpeedSteerAngle - steer_.maxSteerAngle) * fade);
        for (int i = 0; i < 4; ++i) {
            const float engine = i >= 2 ? force : 0.f;
            c.vehicle->applyEngineForce(engine, i);
            // Bullet takes the brake as an impulse per step, hence the product with kStep, 2.4.
            // Wheels without engine force get it: the front pair at every step, the rear pair when
            // the force is zero.
            c.vehicle->setBrake(engine != 0.f ? 0.f : 120.f * kStep, i);
            c.vehicle->setSteeringValue(i < 2 ? btRadians(steer) : 0.f, i);
        }
        const btVector3 vel = c.body->getLinearVelocity();
        // Drag grows with the square of the speed and points against it: about 52 N at 11.11 m/s.
        c.body->applyCentralForce(-vel * vel.length() * 0.42f);
        // Keeps Bullet from putting a slow car to sleep, which would take it out of the measured
        // work.
        c.body->activate(true);
    }
    // The order of declaration is the order of construction: the dispatcher needs the
    // configuration, the world needs the four before it, and the ray caster needs the world.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btDefaultVehicleRaycaster raycaster_;
    btRaycastVehicle::btVehicleTuning tuning_;
    std::unique_ptr<btBoxShape> groundShape_, box_;
    std::unique_ptr<btCompoundShape> chassisShape_;
    std::unique_ptr<btRigidBody> ground_;
    std::vector<Car> cars_;
    float accumulated_ = 0.f;
    bc::CarController steer_;  // the defaults of the game's car
};

void BM_CarsDriving(benchmark::State& state) {
    GameCars cars(static_cast<int>(state.range(0)));
    for (int i = 0; i < kWarmUpFrames; ++i)
        cars.frame();
    for (auto _ : state)
        cars.frame();
    state.counters["meanSpeedKmh"] = cars.meanSpeed() * 3.6f;
    // Comes after the speed is read, because it runs 120 more frames directly on the world, with
    // the pedals left as the last frame() set them.
    cars.game().profileSections(state, kFrame);
}

void BM_RawBulletVehicles(benchmark::State& state) {
    RawCars cars(static_cast<int>(state.range(0)));
    for (int i = 0; i < kWarmUpFrames; ++i)
        cars.frame();
    for (auto _ : state)
        cars.frame();
    state.counters["meanSpeedKmh"] = cars.meanSpeed() * 3.6f;
}

}  // namespace

// A fixed count makes both versions cover the same stretch of driving, whatever a frame costs.
BENCHMARK(BM_CarsDriving)->Arg(20)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBulletVehicles)->Arg(20)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);
