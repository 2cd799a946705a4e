/*
 * Runs a car on a Bullet raycast vehicle that it builds around the object's rigid body. Each
 * physics step makes sure the vehicle matches the current body, turns the driver's input into
 * steering, engine and brake values for the wheels, advances the vehicle, and checks whether the
 * car lies overturned. Each frame update then copies the simulated wheel positions and angles to
 * the wheel objects. Bullet numbers only the wheels it was given, so the loops over `wheels` that
 * use its index skip entries without an object and must go on doing so alike.
 */
#include "packages/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "packages/vehicle/CarInput.h"
#include "packages/vehicle/CarRaycaster.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

constexpr float kUpsideDownUp =
    0.5f;                             // the car's up below this (60 degrees off upright) is not on its wheels
constexpr float kAtRestSpeed = 0.5f;  // m/s
constexpr float kAtRestTurn = 30.f;   // degrees a second

// A car the controller cannot drive: the scene validator's line for it.
std::optional<std::string> whyNotDrivable(const Component& c) {
    // The cast relies on being handed a CarController, as the registration below and `drivable`
    // do.
    const auto& car = static_cast<const CarController&>(c);
    if (!c.gameObject().getComponent<Rigidbody>())
        return std::string("a car needs a Rigidbody on its object for a body: it cannot be driven");
    int shown = 0;
    for (const CarWheel& w : car.wheels)
        shown += w.wheel ? 1 : 0;
    if (shown == 0)
        return std::string("a car needs wheels (none of `wheels` names an object): it cannot be driven");
    // A wheel's local position is used as a point on the chassis, which holds only when the car is
    // its direct parent.
    for (std::size_t i = 0; i < car.wheels.size(); ++i)
        if (const GameObject* w = car.wheels[i].wheel.get(); w && w->transform().parent() != &c.transform())
            return fmt::format("wheels[{}] \"{}\" is not a child of the car: it would not hang from it", i,
                               w->name());
    return std::nullopt;
}

}  // namespace

// Members are destroyed in reverse order, so the vehicle goes before the raycaster it points to.
// Keep `raycaster` declared above `vehicle`.
struct CarController::Built {
    std::unique_ptr<CarRaycaster> raycaster;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btRigidBody* chassis = nullptr;
    PhysicsWorld* physics = nullptr;
};

// The delete stands here, where Built is a complete type; the header only declares it.
void CarController::DropBuilt::operator()(Built* b) const {
    delete b;
}

void CarController::reflect(TypeRegistry& r) {
    r.structure<CarWheel>("CarWheel")
        .field<&CarWheel::wheel>("wheel")
        .field<&CarWheel::steers>("steers")
        .field<&CarWheel::driven>("driven");
    r.add<CarController>()
        .field<&CarController::wheels>("wheels")
        .field<&CarController::wheelRadius>("wheelRadius")
        .field<&CarController::suspensionTravel>("suspensionTravel")
        .field<&CarController::suspensionStiffness>("suspensionStiffness")
        .field<&CarController::suspensionDamping>("suspensionDamping")
        .field<&CarController::grip>("grip")
        .field<&CarController::handbrakeGrip>("handbrakeGrip")
        .field<&CarController::brakeForce>("brakeForce")
        .field<&CarController::handbrakeForce>("handbrakeForce")
        .field<&CarController::rollingResistance>("rollingResistance")
        .field<&CarController::dragArea>("dragArea")
        .field<&CarController::maxSteerAngle>("maxSteerAngle")
        .field<&CarController::highSpeedSteerAngle>("highSpeedSteerAngle")
        .field<&CarController::steerFadeSpeed>("steerFadeSpeed")
        .field<&CarController::steerSpeed>("steerSpeed")
        .field<&CarController::reverseSpeed>("reverseSpeed")
        .field<&CarController::rightingDelay>("rightingDelay")
        .field<&CarController::groundLayers>("groundLayers")
        .op<&CarController::ResetUpright>("ResetUpright")
        .sceneCheck(whyNotDrivable);
}

// Only the settings are copied. The copy has no vehicle and builds one on its own body, and a new
// setting must be added to this list or copies will fall back to its default.
CarController::CarController(const CarController& o)
    : Behaviour(o),
      wheels(o.wheels),
      wheelRadius(o.wheelRadius),
      suspensionTravel(o.suspensionTravel),
      suspensionStiffness(o.suspensionStiffness),
      suspensionDamping(o.suspensionDamping),
      grip(o.grip),
      handbrakeGrip(o.handbrakeGrip),
      brakeForce(o.brakeForce),
      handbrakeForce(o.handbrakeForce),
      rollingResistance(o.rollingResistance),
      dragArea(o.dragArea),
      maxSteerAngle(o.maxSteerAngle),
      highSpeedSteerAngle(o.highSpeedSteerAngle),
      steerFadeSpeed(o.steerFadeSpeed),
      steerSpeed(o.steerSpeed),
      reverseSpeed(o.reverseSpeed),
      rightingDelay(o.rightingDelay),
      groundLayers(o.groundLayers) {}

CarController::~CarController() {
    // Nothing of the chassis is touched here: the physics world may already have freed it.
    built_.reset();
    // `vehicle_` points into `built_`, so the two are cleared together here and in `release`.
    vehicle_ = nullptr;
}

void CarController::onEnable() {
    restingUpsideDown_ = 0.f;
}

void CarController::onDisable() {
    release();
    steer_ = throttle_ = 0.f;
}

void CarController::release() {
    if (!built_) return;
    // The chassis is woken only while the physics world still holds it: at the world's teardown the
    // physics goes first, and a body rebuilt since is another body.
    const Rigidbody* rb = gameObject().getComponent<Rigidbody>();
    if (built_->chassis && world().service<PhysicsWorld>() && rb && PhysicsScene::existing(*rb) == built_->chassis)
        built_->chassis->forceActivationState(ACTIVE_TAG);
    built_.reset();
    vehicle_ = nullptr;
}

// Called every physics step, and returns early while the vehicle still sits on the current
// chassis. A different body pointer means the body was made anew, so the old vehicle is dropped
// first. Suspension settings and ground layers are read only at a build, whereas `drive` writes
// the grip again each step.
bool CarController::build() {
    PhysicsWorld* physics = world().service<PhysicsWorld>();
    Rigidbody* rb = gameObject().getComponent<Rigidbody>();
    if (!physics || !rb || !rb->isActiveAndEnabled() || rb->isKinematic) return false;
    btRigidBody* chassis = PhysicsScene::ready(*rb);
    if (!chassis) return false;
    if (built_ && built_->chassis == chassis) return true;
    release();
    // The hang points are kept across rebuilds because `placeWheels` moves the wheel objects:
    // reading their positions again would take the sagged place for the hanging point and lower
    // the wheels each time. Empty entries get a zero so that indices match `wheels`.
    if (links_.hangPoints.size() != wheels.size()) {
        links_.hangPoints.clear();
        for (const CarWheel& w : wheels)
            links_.hangPoints.push_back(w.wheel ? w.wheel->transform().localPosition() : glm::vec3(0.f));
    }
    std::unique_ptr<Built, DropBuilt> b(new Built);
    b->physics = physics;
    b->chassis = chassis;
    b->raycaster = std::make_unique<CarRaycaster>(*physics, groundLayers);
    b->tuning.m_suspensionStiffness = suspensionStiffness;
    b->tuning.m_suspensionDamping = suspensionDamping;
    b->tuning.m_suspensionCompression = suspensionDamping * 0.8f;
    b->tuning.m_frictionSlip = grip;
    // Bullet wants this one in centimetres: 0.3 m becomes 30.
    b->tuning.m_maxSuspensionTravelCm = suspensionTravel * 100.f;
    // The cap on each wheel's spring force is 20 times the car's weight, so it grows with the
    // mass: 235440 N for a 1200 kg car.
    b->tuning.m_maxSuspensionForce = 20.f * rb->mass * 9.81f;
    b->vehicle = std::make_unique<btRaycastVehicle>(b->tuning, chassis, b->raycaster.get());
    b->vehicle->setCoordinateSystem(0, 1, 2);  // right, up, forward: the game's axes
    int count = 0;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        if (!wheels[i].wheel) continue;
        const glm::vec3 p = links_.hangPoints[i];
        // The hanging point, the ray's direction (down) and the axle are all given in the
        // chassis's own space.
        btWheelInfo& w =
            b->vehicle->addWheel(btVector3(p.x, p.y, p.z), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                 suspensionTravel, wheelRadius, b->tuning, wheels[i].steers);
        // Bullet scales the rolling effect of the side forces by this, so a low value keeps the
        // car from tipping over in corners.
        w.m_rollInfluence = 0.1f;
        w.m_wheelsDampingRelaxation = suspensionDamping;
        w.m_wheelsDampingCompression = suspensionDamping * 0.8f;
        ++count;
    }
    // The half-made vehicle is freed on return and `built_` stays empty, so the next step tries
    // again.
    if (count == 0) return false;
    links_.body = Handle<Rigidbody>(rb);
    links_.input = Handle<CarInput>(gameObject().getComponent<CarInput>());
    vehicle_ = b->vehicle.get();
    built_ = std::move(b);
    return true;
}

void CarController::onPhysicsStep() {
    if (!build()) return;
    const float dt = world().time().fixedDeltaTime();
    // Inputs go in before the vehicle advances, so they act in this same step. The righting check
    // comes last because it may move the car.
    drive(links_.input.get(), dt);
    vehicle_->updateVehicle(dt);
    watchRighting(dt);
}

// Without a CarInput the pedals and steering read as zero and the car rolls to a stop.
void CarController::drive(const CarInput* in, float dt) {
    const float throttle = in ? in->throttle : 0.f;
    const float brake = in ? in->brake : 0.f;
    const bool handbrake = in && in->handbrake;
    const float v = speed();
    const float fade = std::clamp(std::abs(v) / std::max(steerFadeSpeed, 0.1f), 0.f, 1.f);
    // With the default settings, 15 m/s is half of `steerFadeSpeed`, so the limit is 34 + (7 - 34)
    // * 0.5 = 20.5 degrees.
    const float limit = maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * fade;
    const float target = std::clamp(in ? in->steer : 0.f, -1.f, 1.f) * limit;
    // The most the angle may change in this step, in degrees: 2.5 * 34 * 0.02 = 1.7 for a step of
    // 0.02 s.
    const float turn = steerSpeed * maxSteerAngle * dt;
    steer_ = std::clamp(target, steer_ - turn, steer_ + turn);

    // The brake pedal doubles as reverse throttle once the car is slow enough. Moving backwards
    // keeps `v` below the threshold, so reverse holds until the pedal is let go or throttle is
    // given.
    const bool reverse = brake > 0.f && throttle <= 0.f && v < reverseSpeed;
    gearbox_.update(v, wheelRadius, reverse);
    throttle_ = reverse ? brake : throttle;
    int driven = 0;
    for (const CarWheel& w : wheels)
        driven += (w.wheel && w.driven) ? 1 : 0;
    // The force is shared equally among the driven wheels, and the test avoids dividing by zero
    // when there are none.
    const float force =
        driven > 0 ? gearbox_.wheelForce(throttle_, wheelRadius) / static_cast<float>(driven) : 0.f;

    int i = 0;
    for (const CarWheel& w : wheels) {
        if (!w.wheel) continue;
        // A wheel that does not steer counts as a rear wheel, so the handbrake acts on those
        // alone.
        const bool rear = !w.steers;
        const bool held = handbrake && rear;
        btWheelInfo& info = vehicle_->getWheelInfo(i);
        info.m_frictionSlip = held ? handbrakeGrip : grip;
        // The handbrake cuts the engine from the wheels it holds; their share is not passed on to
        // the others.
        const float engine = (w.driven && !held) ? force : 0.f;
        float braking = rollingResistance;
        if (held)
            braking = handbrakeForce;
        else if (brake > 0.f && !reverse)
            braking = brakeForce * brake;
        vehicle_->applyEngineForce(engine, i);
        // The force in newtons times the step gives an impulse: 3600 N over 0.02 s is 72 N s. A
        // wheel being driven gets no brake at all, not even rolling resistance.
        vehicle_->setBrake(engine != 0.f ? 0.f : braking * dt, i);  // Bullet takes the most impulse a step
        vehicle_->setSteeringValue(w.steers ? glm::radians(steer_) : 0.f, i);
        ++i;
    }
    // Air drag on the body, against its motion.
    if (Rigidbody* rb = links_.body.get()) {
        const glm::vec3 vel = rb->velocity();
        // Velocity times its own length makes the drag grow with the square of speed: at 30 m/s
        // and a `dragArea` of 0.42 it is 378 N.
        rb->addForce(-vel * glm::length(vel) * dragArea);
    }
    // Bullet puts a still body to sleep, and a sleeping chassis would not answer the pedals.
    built_->chassis->activate(true);
}

void CarController::watchRighting(float dt) {
    const Rigidbody* rb = links_.body.get();
    const bool resting =
        rb && glm::length(rb->velocity()) < kAtRestSpeed && glm::length(rb->angularVelocity()) < kAtRestTurn;
    // The time must be unbroken: one step of faster movement, or with the car upright enough,
    // starts the count at zero again.
    restingUpsideDown_ = (resting && upsideDown()) ? restingUpsideDown_ + dt : 0.f;
    if (restingUpsideDown_ >= rightingDelay) ResetUpright();
}

// Keeps the car's heading but drops its pitch and roll, then sets it just above the ground with no
// motion left. Clearing the timer first means another righting needs the full delay again.
void CarController::ResetUpright() {
    restingUpsideDown_ = 0.f;
    Transform& t = transform();
    glm::vec3 forward = t.forward();
    forward.y = 0.f;
    // The flattened direction is this short when the nose is within about 6 degrees of vertical,
    // where it no longer gives a reliable heading.
    if (glm::length(forward) < 0.1f)
        forward = glm::vec3(t.up().x, 0.f, t.up().z);  // nose straight up or down
    if (glm::length(forward) < 0.1f) forward = glm::vec3(0.f, 0.f, 1.f);
    forward = glm::normalize(forward);
    glm::vec3 at = t.position();
    RaycastHit hit;
    if (PhysicsWorld* physics = world().service<PhysicsWorld>();
        physics &&
        physics->raycast(at + glm::vec3(0.f, 3.f, 0.f), glm::vec3(0.f, -1.f, 0.f), 10.f, groundLayers, hit))
        at.y = hit.point.y;
    // Yaw is measured from +Z toward +X, so a car facing +X gets 90 degrees about the up axis.
    const float yaw = std::atan2(forward.x, forward.z);
    t.setPositionAndRotation(at + glm::vec3(0.f, 0.2f, 0.f), glm::angleAxis(yaw, glm::vec3(0.f, 1.f, 0.f)));
    if (Rigidbody* rb = gameObject().getComponent<Rigidbody>()) {
        rb->setVelocity(glm::vec3(0.f));
        rb->setAngularVelocity(glm::vec3(0.f));
    }
}

void CarController::onUpdate() {
    placeWheels();
}

void CarController::placeWheels() {
    if (!vehicle_) return;
    int i = 0;
    for (std::size_t k = 0; k < wheels.size(); ++k) {
        GameObject* w = wheels[k].wheel.get();
        if (!w) continue;
        const btWheelInfo& info = vehicle_->getWheelInfo(i++);
        // A wheel in the air hangs at the full rest length. On the ground, a suspension length of
        // 0.25 puts the wheel 0.25 below its hanging point.
        const float hang =
            info.m_raycastInfo.m_isInContact ? info.m_raycastInfo.m_suspensionLength : suspensionTravel;
        w->transform().setLocalPosition(links_.hangPoints[k] - glm::vec3(0.f, hang, 0.f));
        const glm::quat steerTurn = glm::angleAxis(info.m_steering, glm::vec3(0.f, 1.f, 0.f));
        // The spin about the axle is applied first and the steering after it, so the axle turns
        // with the steered wheel.
        w->transform().setLocalRotation(steerTurn *
                                        glm::angleAxis(info.m_rotation, glm::vec3(1.f, 0.f, 0.f)));
    }
}

float CarController::speed() const {
    const Rigidbody* rb = links_.body.get();
    // Before a vehicle is built the link is empty, so the body is looked up on the object; a
    // component not attached to one reads 0.
    if (!rb) rb = attached() ? gameObject().getComponent<Rigidbody>() : nullptr;
    return rb ? glm::dot(rb->velocity(), transform().forward()) : 0.f;
}

float CarController::slip() const {
    if (!vehicle_) return 0.f;
    float sum = 0.f;
    int grounded = 0;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        const btWheelInfo& w = vehicle_->getWheelInfo(i);
        if (!w.m_raycastInfo.m_isInContact) continue;
        // Bullet's skid value is 1 at full grip and falls as the wheel slides. Two grounded wheels
        // at 1 and 0.6 give (0 + 0.4) / 2 = 0.2; wheels in the air are left out of the mean.
        sum += 1.f - std::clamp(w.m_skidInfo, 0.f, 1.f);
        ++grounded;
    }
    return grounded ? sum / static_cast<float>(grounded) : 0.f;
}

int CarController::wheelsOnGround() const {
    int n = 0;
    if (vehicle_)
        for (int i = 0; i < vehicle_->getNumWheels(); ++i)
            n += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact;
    return n;
}

bool CarController::drivable() const {
    return attached() && !whyNotDrivable(*this);
}

bool CarController::upsideDown() const {
    // The height of the unit up vector is the cosine of the tilt, so no angle has to be worked
    // out.
    return transform().up().y < kUpsideDownUp;
}

}  // namespace bc
