/*
 * Feeds key, stick and virtual axis input into a world with one car and checks the throttle,
 * brake, steer and handbrake values that come out. Each test builds its own Pad, puts input in,
 * steps frames of 1/60 s so that the car reads it, and then looks at the car's fields.
 */
#include <gtest/gtest.h>

#include "packages/vehicle/CarInput.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {
namespace {

// Member order matters: input and car are both made from world, so world has to be declared first.
struct Pad {
    World world;
    Input input{world};
    CarInput& car = world.createObject("Car").addComponent<CarInput>();
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(1.f / 60.f);
    }
};

TEST(CarInput, KeyboardDrivesThrottleBrakeSteerAndHandbrake) {
    struct Case {
        KeyCode key;
        float throttle, brake, steer;
        bool handbrake;
    };
    const Case cases[] = {
        {KeyCode::W, 1.f, 0.f, 0.f, false},    {KeyCode::UpArrow, 1.f, 0.f, 0.f, false},
        {KeyCode::S, 0.f, 1.f, 0.f, false},    {KeyCode::DownArrow, 0.f, 1.f, 0.f, false},
        {KeyCode::A, 0.f, 0.f, -1.f, false},   {KeyCode::D, 0.f, 0.f, 1.f, false},
        {KeyCode::Space, 0.f, 0.f, 0.f, true},
    };
    for (const Case& c : cases) {
        // A fresh Pad for each key, so that no key of the case before is still held.
        Pad p;
        p.input.post(InputEvent::keyDown(c.key));
        p.frames(30);  // keys ease in over a third of a second
        EXPECT_NEAR(p.car.throttle, c.throttle, 1e-3f) << keyName(c.key);
        EXPECT_NEAR(p.car.brake, c.brake, 1e-3f) << keyName(c.key);
        EXPECT_NEAR(p.car.steer, c.steer, 1e-3f) << keyName(c.key);
        EXPECT_EQ(p.car.handbrake, c.handbrake) << keyName(c.key);
    }
}

TEST(CarInput, GamepadTriggersAreThrottleAndBrakeAndTheLeftStickSteers) {
    Pad p;
    p.frames(1);  // the trigger axes are declared with the car's first input
    p.input.post(InputEvent::stickMoved(GamepadAxis::RightTrigger, 0.7f));
    p.input.post(InputEvent::stickMoved(GamepadAxis::LeftX, -0.5f));
    p.frames(1);
    EXPECT_NEAR(p.car.throttle, 0.7f, 0.03f);
    EXPECT_EQ(p.car.brake, 0.f);
    // The stick is at -0.5, but only a clear turn to the left is asked for, not an exact response.
    EXPECT_LT(p.car.steer, -0.3f);
    p.input.post(InputEvent::stickMoved(GamepadAxis::RightTrigger, 0.f));
    p.input.post(InputEvent::stickMoved(GamepadAxis::LeftTrigger, 1.f));
    p.frames(1);
    EXPECT_EQ(p.car.throttle, 0.f);
    EXPECT_NEAR(p.car.brake, 1.f, 1e-3f);
    EXPECT_GE(p.input.axisId(CarInput::kThrottleAxis), 0);
}

TEST(CarInput, OnScreenPedalsFeedTheSameAxesAndAParkedCarLetsGo) {
    Pad p;
    const int vertical = p.input.axisId("Vertical");
    p.input.holdVirtualAxis(vertical, 1.f);  // the HUD's gas button, held
    p.frames(1);
    EXPECT_NEAR(p.car.throttle, 1.f, 1e-3f);
    // No frame runs after this, so disabling must itself zero the throttle, although the virtual
    // axis is still held at 1.
    p.car.setEnabled(false);
    EXPECT_EQ(p.car.throttle, 0.f);
}

}  // namespace
}  // namespace bc
