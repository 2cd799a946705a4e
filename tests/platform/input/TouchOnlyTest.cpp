/*
 * Checks the touch-only profile of the input service, which lets pointers and the back key through
 * and drops keys, pads, look and wheel. One test sends both kinds in a single frame and looks at
 * what arrived; the other switches the profile off again and expects keys and look to work as
 * before.
 */
#include <gtest/gtest.h>

#include "InputRig.h"

using namespace bc;
using bc::test::InputRig;

namespace {

// On the phone's profile the keys, the pads and the mouse-look are off; fingers, the mouse as a finger and
// the back key still come in.
TEST(InputTouchOnly, OnlyFingersTheMouseAsAFingerAndTheBackKeyComeIn) {
    InputRig r;
    r.input.setTouchOnly(true);
    const int vertical = r.input.axisId("Vertical");
    r.script.add(1, InputEvent::keyDown(KeyCode::W))
        .add(1, InputEvent::keyDown(KeyCode::GamepadSouth))
        .add(1, InputEvent::keyDown(KeyCode::Mouse1))
        .add(1, InputEvent::stickMoved(GamepadAxis::LeftY, 1.f))
        .add(1, InputEvent::looked({4.f, 2.f}))
        .add(1, InputEvent::wheelTurned(1.f))
        .add(1, InputEvent::keyDown(KeyCode::Escape))
        .add(1, InputEvent::pointerDown(Input::kMousePointer, {10.f, 20.f}))
        .add(1, InputEvent::pointerDown(3, {300.f, 40.f}));
    // One step beyond the events' frame, so the keys and pointers expected here must be held, not
    // merely seen for one frame.
    r.step(2);
    EXPECT_FALSE(r.input.getKey(KeyCode::W));
    EXPECT_FALSE(r.input.getKey(KeyCode::Space)) << "the pad's South stands for Space";
    EXPECT_FALSE(r.input.getKey(KeyCode::Mouse1));
    EXPECT_EQ(r.input.gamepadAxis(GamepadAxis::LeftY), 0.f);
    EXPECT_EQ(r.input.getAxisRaw(vertical), 0.f) << "neither W nor the stick reaches the axis";
    EXPECT_EQ(r.input.wheelSteps(), 0.f);
    EXPECT_TRUE(r.input.getKey(KeyCode::Escape));
    ASSERT_EQ(r.input.pointerCount(), 2);
    EXPECT_NE(r.input.findPointer(Input::kMousePointer), nullptr);
    EXPECT_NE(r.input.findPointer(3), nullptr);
}

TEST(InputTouchOnly, TheCursorIsNeverAskedForAndTheProfileOffLetsEverythingInAgain) {
    InputRig r;
    r.input.wantCursorCaptured(true);
    r.input.setTouchOnly(true);
    EXPECT_FALSE(r.input.cursorWanted()) << "the mouse stays a finger";
    // The wish for a captured cursor was made before the profile came on. It is masked meanwhile,
    // not forgotten, so it shows again without a second call.
    r.input.setTouchOnly(false);
    EXPECT_TRUE(r.input.cursorWanted());
    r.script.add(1, InputEvent::keyDown(KeyCode::W)).add(1, InputEvent::looked({4.f, 2.f}));
    r.step();
    EXPECT_TRUE(r.input.getKey(KeyCode::W));
    EXPECT_EQ(r.input.lookDelta(), glm::vec2(4.f, 2.f));
}

}  // namespace
