/*
 * Checks that the tool sets the game's time scale while frames run: back to 1 normally, or to its
 * slow-motion value once the key has toggled that on.
 */
#include <gtest/gtest.h>

#include "packages/vehicle/VehicleSceneTool.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {
namespace {

TEST(VehicleSceneTool, SetsGameTimeBackEveryFrameUnlessHeld) {
    World w;
    w.createObject("Tool").addComponent<VehicleSceneTool>();
    w.time().setTimeScale(0.f);
    w.frame(1.f / 60.f);
    EXPECT_EQ(w.time().timeScale(), 1.f);
    w.time().setTimeScale(0.f);
    // Under the hold a whole second of frames leaves the 0 alone; after its release one frame
    // restores 1.
    w.time().setHold(1u, true);
    w.advance(1.0);
    EXPECT_EQ(w.time().timeScale(), 0.f);
    w.time().setHold(1u, false);
    w.frame(1.f / 60.f);
    EXPECT_EQ(w.time().timeScale(), 1.f);
}

TEST(VehicleSceneTool, SlowMotionKeyToggles) {
    World w;
    Input input(w);
    auto& tool = w.createObject("Tool").addComponent<VehicleSceneTool>();
    tool.slowMotionKey = KeyCode::T;
    tool.slowMotionTimeScale = 0.25f;
    input.post(InputEvent::keyDown(KeyCode::T));
    // Down and up arrive in the same frame, and this still has to count as one press.
    input.post(InputEvent::keyUp(KeyCode::T));
    w.frame(1.f / 60.f);
    EXPECT_EQ(w.time().timeScale(), 0.25f);
    // The frame-by-frame reset must keep 0.25, not return to 1.
    w.advance(0.5);
    EXPECT_EQ(w.time().timeScale(), 0.25f);
    input.post(InputEvent::keyDown(KeyCode::T));
    w.frame(1.f / 60.f);
    EXPECT_EQ(w.time().timeScale(), 1.f);
}

}  // namespace
}  // namespace bc
