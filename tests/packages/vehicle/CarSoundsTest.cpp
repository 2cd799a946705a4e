/*
 * Drives the test car and checks that engine pitch and volume follow the controller's revs and
 * that the tyres are heard in a slide; the gearbox is then checked alone, without a world. The
 * sound test runs from rest through full throttle to a handbrake turn, so each stage depends on
 * the speed built up before it.
 */
#include <gtest/gtest.h>

#include "CarRig.h"
#include "packages/vehicle/CarGearbox.h"
#include "packages/vehicle/CarSounds.h"
#include "platform/audio/AudioSource.h"

namespace bc::test {
namespace {

TEST(CarSounds, EnginePitchFollowsTheRevsAndTyresTheSlide) {
    CarRig r;
    auto& engine = r.world.createObject("Engine").addComponent<AudioSource>();
    auto& tyres = r.world.createObject("Tyres").addComponent<AudioSource>();
    auto& sounds = r.car->addComponent<CarSounds>();
    sounds.engine = Handle<AudioSource>(&engine);
    sounds.tyres = Handle<AudioSource>(&tyres);
    sounds.setEnabled(false);
    sounds.setEnabled(true);  // picks up the controller
    r.world.advance(1.0);
    EXPECT_NEAR(engine.pitch, sounds.idlePitch, 0.01f);
    EXPECT_NEAR(engine.volume, sounds.idleVolume, 0.01f);
    EXPECT_EQ(tyres.volume, 0.f);
    r.pedals(1.f, 0.f, 0.f);
    r.world.advance(1.0);
    // Revs as a share, 0 at idle and 1 at the red line; the pitch is expected to rise in a
    // straight line between its two limits.
    const float revs =
        (r.controller->rpm() - CarGearbox::kIdleRpm) / (CarGearbox::kRedLineRpm - CarGearbox::kIdleRpm);
    EXPECT_NEAR(engine.pitch, sounds.idlePitch + (sounds.redLinePitch - sounds.idlePitch) * revs, 0.05f);
    EXPECT_GT(engine.pitch, sounds.idlePitch + 0.3f);
    EXPECT_NEAR(engine.volume, 1.f, 1e-3f);
    r.world.advance(1.0);
    r.pedals(0.f, 0.f, 0.3f, true);  // a handbrake turn at speed
    float loudest = 0.f;
    for (int i = 0; i < 30; ++i) {
        r.world.advance(1.0 / 60.0);
        loudest = std::max(loudest, tyres.volume);
    }
    EXPECT_GT(loudest, 0.2f);
}

TEST(CarGearbox, ShiftsUpNearTheRedLineAndCutsTheTorqueAtIt) {
    // One box serves every case, so their order matters: each starts in the gear the last one
    // ended in.
    CarGearbox box;
    struct Case {
        float kmh;
        int gear;
    };
    // Accelerating through the speeds in order: each gear holds until 6000 rpm.
    const Case cases[] = {{10, 1}, {40, 1}, {70, 2}, {100, 3}, {130, 4}, {159, 4}};
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i)
            box.update(c.kmh / 3.6f, 0.34f, false);
        EXPECT_EQ(box.gear(), c.gear) << c.kmh;
        EXPECT_GT(box.wheelForce(1.f, 0.34f), 0.f) << c.kmh;
    }
    box.update(165.f / 3.6f, 0.34f, false);
    EXPECT_GT(box.rpm(), CarGearbox::kRedLineRpm);
    EXPECT_EQ(box.wheelForce(1.f, 0.34f), 0.f);
    // The throttle below is still 1: the negative force comes from the reverse gear, not from the
    // pedal's sign.
    box.update(-2.f, 0.34f, true);
    EXPECT_EQ(box.gear(), -1);
    EXPECT_LT(box.wheelForce(1.f, 0.34f), 0.f);
}

}  // namespace
}  // namespace bc::test
