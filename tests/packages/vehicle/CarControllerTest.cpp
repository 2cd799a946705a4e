/*
 * Drives a car with a rigid body and four wheels through a physics world, and checks its
 * suspension, steering, brakes, reversing, self-righting and the faults reported for a badly built
 * car. The rig supplies the world, car, body and controller. Its pedals take throttle, brake,
 * steering and an optional handbrake, and stay as set until the next call. Several tests let the
 * car settle first, then set the pedals, advance the world and read the controller or the wheels.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "CarRig.h"
#include "packages/vehicle/VehicleTypes.h"
#include "platform/data/SceneFaults.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/TypeRegistry.h"

namespace bc::test {
namespace {

// Relative to the car, so a test that needs a height above the road first puts it through the
// car's transform.
glm::vec3 wheelAt(const CarRig& r, int i) {
    return r.controller->wheels[static_cast<std::size_t>(i)].wheel->transform().localPosition();
}
// Relative to the car as well, so the car's own heading does not show up in the axle directions.
glm::quat wheelTurn(const CarRig& r, int i) {
    return r.controller->wheels[static_cast<std::size_t>(i)].wheel->transform().localRotation();
}

TEST(CarController, SuspensionSettlesOnFourWheels) {
    CarRig r(glm::vec3(0.f, 0.4f, 0.f));  // dropped from 0.4 m
    r.world.advance(3.0);
    EXPECT_EQ(r.controller->wheelsOnGround(), 4);
    EXPECT_NEAR(r.body->velocity().y, 0.f, 0.02f);
    EXPECT_NEAR(r.car->transform().position().y, 0.f, 0.03f);
    // Each wheel's centre one radius above the road, below where it hangs from.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(r.car->transform().transformPoint(wheelAt(r, i)).y, 0.34f, 0.03f);
}

TEST(CarController, FrontWheelsSteerAndAllWheelsSpinVisibly) {
    CarRig r;
    r.world.advance(1.0);
    r.pedals(0.4f, 0.f, 1.f);
    r.world.advance(0.5);
    // Rolling turns a wheel about this axle and leaves its direction alone, so the direction shows
    // the steering by itself.
    const glm::vec3 frontAxle = wheelTurn(r, 0) * glm::vec3(1.f, 0.f, 0.f);
    const glm::vec3 rearAxle = wheelTurn(r, 2) * glm::vec3(1.f, 0.f, 0.f);
    // A right turn about +Y carries +x towards -z: at 30 degrees the axle is (0.87, 0, -0.5), and
    // atan2(0.5, 0.87) gives 30 back.
    EXPECT_GT(glm::degrees(std::atan2(-frontAxle.z, frontAxle.x)), 20.f);  // turned right about +Y
    EXPECT_NEAR(rearAxle.z, 0.f, 1e-3f);                                   // the rear axle stays square
    const glm::quat before = wheelTurn(r, 2);
    r.world.advance(0.05);
    // A quaternion and its negative are the same rotation, hence the absolute value; a result near
    // 1 would mean that the wheel had not turned.
    EXPECT_LT(std::abs(glm::dot(before, wheelTurn(r, 2))), 0.9999f);  // rolling
}

TEST(CarController, SteeringNarrowsWithSpeed) {
    CarRig r;
    r.world.advance(1.0);
    r.pedals(0.f, 0.f, 1.f);
    r.world.advance(1.0);
    EXPECT_NEAR(r.controller->steerAngle(), r.controller->maxSteerAngle, 0.5f);
    r.pedals(1.f, 0.f, 0.f);
    while (r.controller->speed() < r.controller->steerFadeSpeed)
        r.world.advance(1.0 / 60.0);
    r.pedals(0.f, 0.f, 1.f);
    r.world.advance(0.5);
    // With the throttle off the car may slow a little, which can widen the limit again; the 2
    // degrees leave room for that.
    EXPECT_LT(r.controller->steerAngle(), r.controller->highSpeedSteerAngle + 2.f);
}

TEST(CarController, HandbrakeLetsTheRearSlideWhereTheFootBrakeGrips) {
    for (const bool handbrake : {false, true}) {
        CarRig r;
        r.world.advance(1.0);
        r.pedals(1.f, 0.f, 0.f);
        while (r.kmh() < 60.f)
            r.world.advance(1.0 / 60.0);
        // Both runs steer equally from the same speed and differ only in the brake, so the slip
        // can be put down to it.
        r.pedals(0.f, handbrake ? 0.f : 0.3f, 0.15f, handbrake);
        float most = 0.f;
        for (int i = 0; i < 30; ++i) {
            r.world.advance(1.0 / 60.0);
            most = std::max(most, r.controller->slip());
        }
        if (handbrake)
            EXPECT_GT(most, 0.2f) << "the rear wheels slide";
        else
            EXPECT_LT(most, 0.05f) << "every wheel grips";
    }
}

TEST(CarController, BrakeHeldAtRestBacksUp) {
    CarRig r;
    r.world.advance(1.0);
    r.pedals(0.f, 1.f, 0.f);
    r.world.advance(2.0);
    // There is no separate reverse control: the brake held at a standstill selects gear -1, and
    // speed is then negative.
    EXPECT_EQ(r.controller->gear(), -1);
    EXPECT_LT(r.controller->speed(), -2.f);
}

TEST(CarController, FlippedOnItsRoofRightsItselfAfterThreeSecondsAtRest) {
    CarRig r(glm::vec3(0.f, 1.6f, 0.f));
    r.car->transform().setRotation(glm::angleAxis(glm::radians(180.f), glm::vec3(0.f, 0.f, 1.f)));
    r.pedals(1.f, 0.f, 0.f);  // a driver flooring it changes nothing while the wheels are in the air
    int frames = 0;           // lands on its roof and comes to rest
    // The car starts with no velocity, which would pass for rest before it has fallen, so at least
    // 10 frames are run. The limit of 600 ends the wait if it never settles.
    while ((glm::length(r.body->velocity()) > 0.5f || glm::length(r.body->angularVelocity()) > 30.f ||
            frames < 10) &&
           frames < 600) {
        r.world.advance(1.0 / 60.0);
        ++frames;
    }
    ASSERT_TRUE(r.controller->upsideDown());
    r.world.advance(2.8);  // at rest less than 3 s so far
    EXPECT_TRUE(r.controller->upsideDown());
    // Brings the wait to 3.2 s, so the two checks stand on either side of the three seconds.
    r.world.advance(0.4);
    EXPECT_FALSE(r.controller->upsideDown());
    r.pedals(0.f, 0.f, 0.f);
    r.world.advance(2.0);
    EXPECT_EQ(r.controller->wheelsOnGround(), 4);
}

TEST(CarController, ACarWithoutWheelsOrBodyDoesNothingAndIsReported) {
    // Runs once per process, and the registry inside is static too, so it outlives this test.
    static const bool registered = [] {  // the types' scene checks come with their registration
        static TypeRegistry registry;
        registerVehicleTypes(registry);
        return true;
    }();
    (void)registered;
    CarRig r;
    // Emptied before the first step of the world, so the controller never has wheels to build a
    // vehicle from.
    r.controller->wheels.clear();
    r.pedals(1.f, 0.f, 0.f);
    r.world.advance(1.0);
    EXPECT_FALSE(r.controller->hasVehicle());
    EXPECT_LT(r.car->transform().position().z, 0.1f);
    auto faults = SceneFaults::under(*r.car);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("CarController: a car needs wheels"), std::string::npos) << faults[0];

    GameObject& bare = r.world.createObject("Bare");
    // The ground stands in as a wheel so that the list is not empty and the missing body is the
    // one fault left to report.
    bare.addComponent<CarController>().wheels.push_back({Handle<GameObject>(r.ground), true, true});
    faults = SceneFaults::under(bare);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("needs a Rigidbody"), std::string::npos) << faults[0];

    GameObject& loose = CarRig::makeCar(r.world, "Loose", {20.f, 0.05f, 0.f});
    // Taking the wheel off its parent is enough to break the setup, and the message names it by
    // index and object name.
    loose.getComponent<CarController>()->wheels[3].wheel->transform().setParent(nullptr, true);
    faults = SceneFaults::under(loose);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("wheels[3] \"Wheel\" is not a child of the car"), std::string::npos) << faults[0];
}

TEST(CarController, ParkedCarLetsGoOfItsVehicle) {
    CarRig r;
    r.world.advance(0.5);
    EXPECT_TRUE(r.controller->hasVehicle());
    r.controller->setEnabled(false);
    // Disabling drops the vehicle at once, with no step of the world in between.
    EXPECT_FALSE(r.controller->hasVehicle());
    r.controller->setEnabled(true);
    r.pedals(1.f, 0.f, 0.f);
    r.world.advance(1.0);
    EXPECT_GT(r.controller->speed(), 3.f);
    // The wheels hang where they hung before it was parked.
    EXPECT_NEAR(r.car->transform().transformPoint(wheelAt(r, 0)).y, 0.34f, 0.05f);
}

}  // namespace
}  // namespace bc::test
