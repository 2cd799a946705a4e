/*
 * Checks that a rotation tween turns an object once to its end angle, on scaled or real time. One
 * object is taken through disabled, running, finished and enabled again, so each step relies on
 * the pose left by the one before.
 */
#include <gtest/gtest.h>

#include "platform/animation/RotationTween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc::test {
namespace {

float pitch(const GameObject& o) {
    return o.transform().localEulerAngles().x;
}

TEST(RotationTween, TurnsOnceFromItsPoseWhenEnabledInGameOrRealTime) {
    for (const bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled);
        World world;
        GameObject& o = world.createObject("Prop");
        RotationTween& t = o.addComponent<RotationTween>();
        t.setEnabled(false);
        t.angles = {80.f, 0.f, 0.f};
        t.duration = 1.f;
        t.useUnscaledTime = unscaled;
        // A stopped game clock tells the two modes apart: after half of the 1 s duration the
        // real-time tween is at 40 of 80 degrees, the other still at 0.
        world.time().setTimeScale(0.f);
        world.advance(0.5);
        EXPECT_FLOAT_EQ(t.progress(), 0.f) << "disabled: still";
        t.setEnabled(true);
        world.advance(0.5);
        EXPECT_NEAR(pitch(o), unscaled ? 40.f : 0.f, 1.5f);
        world.time().setTimeScale(1.f);
        world.advance(1.0);
        EXPECT_NEAR(pitch(o), 80.f, 0.01f);
        t.setEnabled(false);
        t.setEnabled(true);
        world.advance(1.0);
        EXPECT_NEAR(pitch(o), 80.f, 0.01f) << "a second enable keeps the end pose";
        GameObject& copy = world.instantiate(o);
        EXPECT_FLOAT_EQ(copy.getComponent<RotationTween>()->progress(), 0.f) << "a copy starts afresh";
    }
}

}  // namespace
}  // namespace bc::test
