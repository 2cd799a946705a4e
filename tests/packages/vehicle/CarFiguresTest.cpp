#include <gtest/gtest.h>

#include <algorithm>

#include "CarRig.h"

// The figures docs/architecture.md gives for the car (section "Cars"): top speed, stopping distance from
// 50 km/h and turning circle, each measured on the template's own numbers.
namespace bc::test {
namespace {

TEST(CarFigures, TopSpeedIs160KmhAtTheLimiter) {
    CarRig r;
    r.world.advance(1.0);
    r.pedals(1.f, 0.f, 0.f);
    r.world.advance(20.0);
    EXPECT_NEAR(r.kmh(), 160.f, 3.f);
    EXPECT_EQ(r.controller->gear(), 4);
    r.world.advance(10.0);  // it holds there: the limiter, not the run's length, sets it
    EXPECT_NEAR(r.kmh(), 160.f, 3.f);
}

TEST(CarFigures, StopsFrom50KmhWithin9Metres) {
    CarRig r;
    r.world.advance(1.0);
    r.pedals(1.f, 0.f, 0.f);
    while (r.kmh() < 50.f)
        r.world.advance(1.0 / 60.0);
    const glm::vec3 from = r.car->transform().position();
    r.pedals(0.f, 1.f, 0.f);
    int frames = 0;
    while (r.controller->speed() > 0.05f && frames++ < 600)
        r.world.advance(1.0 / 60.0);
    const float distance = glm::length(r.car->transform().position() - from);
    EXPECT_GT(distance, 6.5f);  // about 1.2 g: a road car's tyres, not a wall
    EXPECT_LT(distance, 9.f);
    EXPECT_LT(std::abs(r.car->transform().position().x - from.x),
              0.2f);  // straight, both sides braking alike
}

TEST(CarFigures, TurningCircleAtFullLockIsUnder10Metres) {
    CarRig r;
    r.world.advance(1.0);
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 60 * 30; ++i) {
        r.pedals(r.controller->speed() < 2.5f ? 0.25f : 0.f, 0.f, 1.f);  // walking pace, full right lock
        r.world.advance(1.0 / 60.0);
        if (i < 60 * 8) continue;  // round at a steady pace first
        const glm::vec3 p = r.car->transform().position();
        lo = glm::min(lo, glm::vec2(p.x, p.z));
        hi = glm::max(hi, glm::vec2(p.x, p.z));
    }
    const glm::vec2 span = hi - lo;
    EXPECT_GT(span.x, 8.f);
    EXPECT_LT(span.x, 10.f);
    EXPECT_NEAR(span.x, span.y, 0.3f);  // a circle, not a drift
}

}  // namespace
}  // namespace bc::test
