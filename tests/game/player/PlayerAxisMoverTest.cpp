/*
 * Feeds the Player component fixed axis values and measures its turn and travel over a second of
 * frames. One test takes the two axes separately; the other combines them to show that movement
 * follows the heading as it changes.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "game/player/Player.h"
#include "platform/input/Input.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

TEST(PlayerAxisMover, HorizontalTurnsAndVerticalMovesAlongItsOwnForward) {
    struct Case {
        const char* name;
        float h, v;
        float yaw;        // degrees after one second
        glm::vec3 moved;  // after one second
    };
    // At full axis the mover turns 60 degrees and travels 10 units in a second, in proportion to
    // the axis: -0.5 gives 30 degrees to the left, read as 330.
    const Case cases[] = {
        {"still", 0.f, 0.f, 0.f, {0, 0, 0}},
        {"forward", 0.f, 1.f, 0.f, {0, 0, 10}},
        {"half back", 0.f, -0.5f, 0.f, {0, 0, -5}},
        {"turning right", 1.f, 0.f, 60.f, {0, 0, 0}},
        {"turning left", -0.5f, 0.f, 330.f, {0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameWorld g;
        Player& p = g.world->createObject("Mover").addComponent<Player>();
        Input& input = *g.world->service<Input>();
        input.setVirtualAxis(input.axisId("Horizontal"), k.h);
        input.setVirtualAxis(input.axisId("Vertical"), k.v);
        g.frames(1);  // the axes take their values in this frame's input phase
        // The start is taken after the first frame, so that the 60 frames measured all run with
        // the axes set.
        const glm::vec3 from = p.transform().position();
        const float yawFrom = p.transform().eulerAngles().y;
        g.frames(60);
        // The remainder folds the difference into -180 to 180, so 330 and -30 count as the same
        // yaw and a result just below 360 matches 0.
        EXPECT_NEAR(std::remainder(p.transform().eulerAngles().y - yawFrom - k.yaw, 360.f), 0.f, 0.05f);
        EXPECT_NEAR(glm::distance(p.transform().position() - from, k.moved), 0.f, 0.01f);
    }
}

TEST(PlayerAxisMover, MovingWhileTurningFollowsTheNewHeading) {
    GameWorld g;
    Player& p = g.world->createObject("Mover").addComponent<Player>();
    p.turningSpeed = 90.f;
    Input& input = *g.world->service<Input>();
    input.setVirtualAxis(input.axisId("Horizontal"), 1.f);
    input.setVirtualAxis(input.axisId("Vertical"), 1.f);
    g.frames(61);
    const glm::vec3 at = p.transform().position();
    // A quarter turn while moving 10: an arc ending to the right of the start, never behind it.
    EXPECT_GT(at.x, 4.f);
    EXPECT_GT(at.z, 4.f);
    // An arc of length 10 over a quarter turn has a radius of 20 / pi, about 6.37, and so a chord
    // of 6.37 x sqrt(2), about 9.0. Moving along the first heading would end at x = 0 instead.
    EXPECT_NEAR(glm::length(glm::vec2(at.x, at.z)), 10.f * std::sqrt(2.f) * 2.f / 3.14159265f, 0.3f);
}

}  // namespace
}  // namespace bc::test
