#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "packages/vehicle/CarGearbox.h"
#include "packages/vehicle/CarWheel.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/FreshOnCopy.h"

class btRaycastVehicle;
class btRigidBody;

namespace bc {

class CarInput;
class CarRaycaster;
class PhysicsWorld;
class Rigidbody;
class TypeRegistry;

// Drives its car on Bullet's raycast vehicle: the object's Rigidbody is the chassis, each entry of `wheels`
// a ray-cast wheel hung where its child object stands. The engine's torque reaches the driven wheels through
// the gearbox; brakes act on every wheel and the handbrake locks the rear ones and lets them slide; steering
// narrows with speed. A wheel grips up to its load times `grip` and slides beyond it. The wheel objects are
// moved, steered and spun to match. A car left on its side or roof at rest for `rightingDelay` seconds is set
// back on its wheels. What the driver asks comes from the CarInput on the same object.
//
// Switched off (a parked car), it takes its vehicle out of the simulation. A car without wheels or without a
// Rigidbody does nothing (the scene validator reports it).
class CarController : public Behaviour {
    BC_COMPONENT(CarController, Behaviour)
  public:
    CarController() = default;
    CarController(const CarController& o);
    CarController& operator=(const CarController&) = delete;
    ~CarController() override;

    std::vector<CarWheel> wheels;
    float wheelRadius = 0.34f;         // m
    float suspensionTravel = 0.3f;     // m, the spring's rest length below the wheel's hanging point
    float suspensionStiffness = 28.f;  // per unit of mass, as Bullet counts it
    float suspensionDamping = 3.2f;    // while the spring stretches (compression damps a little less)
    float grip = 1.25f;                // the wheel's friction slip: grip over load
    float handbrakeGrip = 0.45f;       // the rear wheels' grip while the handbrake holds
    float brakeForce = 3600.f;         // N at each wheel with the pedal down
    float handbrakeForce = 6000.f;     // N at each rear wheel
    float rollingResistance = 120.f;   // N at each wheel off the pedals (engine braking and the tyres)
    float dragArea = 0.42f;            // air drag per speed squared, N s^2 / m^2
    float maxSteerAngle = 34.f;        // degrees at a standstill
    float highSpeedSteerAngle = 7.f;   // degrees at `steerFadeSpeed` and above
    float steerFadeSpeed = 30.f;       // m/s
    float steerSpeed = 2.5f;           // how fast the wheels turn to the asked angle, full locks a second
    float reverseSpeed = 1.f;          // m/s: braking below this forward speed backs the car up instead
    float rightingDelay = 3.f;         // s at rest on its side or roof before it rights itself
    int groundLayers = -1;             // what the wheels stand on

    // State for the inspector, sounds and tests.
    float speed() const;  // m/s along the car's forward (negative backwards)
    float rpm() const { return gearbox_.rpm(); }
    int gear() const { return gearbox_.gear(); }
    float steerAngle() const { return steer_; }  // degrees, the wheels' angle now
    float slip() const;                          // 0 all wheels gripping to 1 all sliding (or in the air)
    int wheelsOnGround() const;
    float throttle() const { return throttle_; }
    bool upsideDown() const;  // on its side or roof
    bool hasVehicle() const { return vehicle_ != nullptr; }
    // Wheels that name objects and a Rigidbody on the car: what it takes to be driven.
    bool drivable() const;

    // Sets the car on its wheels where it stands, facing the way it faced, at rest.
    void ResetUpright();

    void onEnable() override;
    void onDisable() override;
    void onPhysicsStep() override;
    void onUpdate() override;

    static void reflect(TypeRegistry& r);

  private:
    bool build();
    void release();
    void drive(const CarInput* in, float dt);
    void watchRighting(float dt);
    void placeWheels();

    struct Built;
    struct DropBuilt {
        void operator()(Built* b) const;
    };
    std::unique_ptr<Built, DropBuilt> built_;
    btRaycastVehicle* vehicle_ = nullptr;  // inside built_
    CarGearbox gearbox_;
    float steer_ = 0.f;
    float throttle_ = 0.f;
    float restingUpsideDown_ = 0.f;
    struct Links {
        Handle<Rigidbody> body;
        Handle<CarInput> input;
        std::vector<glm::vec3> hangPoints;  // each wheel's local position at build
    };
    FreshOnCopy<Links> links_;
};

}  // namespace bc
