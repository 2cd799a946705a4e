/*
 * Checks the limits that keep game time under control: the range of the time scale and the number
 * of physics steps in one frame. A frame is driven by hand with beginFrame, then takePhysicsStep
 * until it returns false, then endFrame, or as a whole through World::frame, which also logs
 * dropped steps.
 */
#include "platform/runtime/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/device/Log.h"
#include "platform/scene/World.h"
#include "tests/platform/device/CapturedLog.h"

namespace {

using bc::Time;

TEST(TimeScale, IsHeldBetweenZeroAndTheMaximum) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float asked;
        float held;
    };
    // Out-of-range values, infinities included, go to the nearer limit. NaN compares false with
    // everything, so a plain clamp would let it through; it must become 0.
    const Case cases[] = {
        {1.f, 1.f},
        {0.5f, 0.5f},
        {0.f, 0.f},
        {-2.f, 0.f},
        {100.f, 100.f},
        {250.f, 100.f},
        {std::numeric_limits<float>::max(), 100.f},
        {inf, 100.f},
        {-inf, 0.f},
        {std::nanf(""), 0.f},
    };
    for (const Case& c : cases) {
        Time t;
        t.setTimeScale(c.asked);
        EXPECT_EQ(t.timeScale(), c.held) << c.asked;
    }
}

TEST(TimeScale, AFrameTakesAtMostItsShareOfPhysicsStepsAndDropsTheRest) {
    bc::CapturedLog log;
    bc::World world;
    // Held at 100, so a frame of 0.1 s becomes 10 s of game time.
    world.time().setTimeScale(1e30f);
    int steps = 0;
    for (int frame = 0; frame < 3; ++frame) {
        world.time().beginFrame(0.1f);
        while (world.time().takePhysicsStep())
            ++steps;
        world.time().endFrame();
    }
    // Three frames of 10 s of game time each, 500 steps due in each: the cap holds every frame.
    EXPECT_EQ(steps, 3 * Time::kMaxStepsPerFrame);
    EXPECT_EQ(world.time().framesWithDroppedSteps(), 3);
    EXPECT_NEAR(world.time().time(), 30.0, 1e-6);

    // Through the world's own loop the first such frame is logged, once.
    world.frame(0.1f);
    world.frame(0.1f);
    int logged = 0;
    for (const std::string& line : bc::Log::lines())
        logged += line.find("physics steps were due; the rest was dropped") != std::string::npos;
    EXPECT_EQ(logged, 1);
}

TEST(TimeScale, AtOrdinarySpeedsNothingIsDropped) {
    Time t;
    t.setTimeScale(2.f);
    int steps = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // Each frame is 0.2 s of game time, or 10 steps of 0.02 s.
        t.beginFrame(0.1f);
        while (t.takePhysicsStep())
            ++steps;
    }
    EXPECT_EQ(steps, 600);
    EXPECT_EQ(t.framesWithDroppedSteps(), 0);
}

}  // namespace
