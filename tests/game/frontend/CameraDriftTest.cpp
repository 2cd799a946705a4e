#include <gtest/gtest.h>

#include "game/frontend/CameraDrift.h"
#include "platform/animation/Animator.h"
#include "tests/game/GameWorld.h"

using namespace bc;
using namespace bc::test;

namespace {

// Back from the level selection, the menu plays the camera animator's swoop: the camera comes down from
// above the towers into its drift over the state's length, and drifts as before once the state is over.
TEST(CameraDrift, TheSwoopSweepsDownIntoTheDrift) {
    GameWorld g;
    GameObject& cam = g.world->createObject("MenuCamera");
    cam.transform().setPosition({0.f, 7.f, -20.f});
    auto& drift = cam.addComponent<CameraDrift>();
    drift.offset = {0.f, 0.f, 0.f};  // only the swoop moves it up and down
    auto& animator = cam.addComponent<Animator>();
    animator.graph = AssetRef{"animators/MenuCamera.json"};
    animator.setEnabled(false);
    g.frames(2);
    EXPECT_NEAR(cam.transform().position().y, 7.f, 1e-4f) << "no swoop while the animator is off";

    animator.setEnabled(true);
    animator.play("Swoop");
    g.frames(2);
    const float start = cam.transform().position().y;
    EXPECT_GT(start, 7.f + 0.8f * drift.swoopRise);
    g.seconds(1.25);
    const float halfway = cam.transform().position().y;
    EXPECT_LT(halfway, start);
    EXPECT_GT(halfway, 7.f);
    g.seconds(1.5);
    EXPECT_NEAR(cam.transform().position().y, 7.f, 1e-3f) << "the swoop ends in the drift";
}

}  // namespace
