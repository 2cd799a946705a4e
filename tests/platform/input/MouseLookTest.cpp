/*
 * Drives the input service with scripted events and reads it back frame by frame: mouse motion and
 * wheel, cursor capture, and keys that stand in for other keys. Each test queues events on the
 * rig's script for a frame number, steps the rig, then compares the getters. Frames count from 1,
 * so an event added for frame 1 shows after the first step. Order matters: aliases are set before
 * the presses that should use them.
 */
#include <gtest/gtest.h>

#include "InputRig.h"

using namespace bc;
using bc::test::InputRig;

namespace {

TEST(InputMouseLook, MotionAndWheelAddUpForTheirFrameOnly) {
    InputRig r;
    r.script.add(1, InputEvent::looked({3.f, -1.f}))
        .add(1, InputEvent::looked({2.f, 4.f}))
        .add(1, InputEvent::wheelTurned(1.f))
        .add(2, InputEvent::wheelTurned(-3.f));
    r.step();
    // Both motions of frame 1 are summed: 3 + 2 across and -1 + 4 down. Frame 2 carries no motion,
    // so the sum must be back at zero there.
    EXPECT_EQ(r.input.lookDelta(), glm::vec2(5.f, 3.f));
    EXPECT_EQ(r.input.wheelSteps(), 1.f);
    r.step();
    EXPECT_EQ(r.input.lookDelta(), glm::vec2(0.f));
    EXPECT_EQ(r.input.wheelSteps(), -3.f);
    r.step();
    EXPECT_EQ(r.input.wheelSteps(), 0.f);
}

TEST(InputMouseLook, TheCursorIsCapturedWhenTheWindowSaysSoNotWhenTheGameAsks) {
    InputRig r;
    r.input.wantCursorCaptured(true);
    r.step();
    EXPECT_TRUE(r.input.cursorWanted());
    EXPECT_FALSE(r.input.cursorCaptured());
    // The wish alone changes nothing; capture is reported once the window's event arrives, here in
    // the frame the next step runs.
    r.script.add(r.next(), InputEvent::cursorCaptured(true));
    r.step();
    EXPECT_TRUE(r.input.cursorCaptured());
}

// A stand-in key goes down and up with the key it stands for; a mouse button's only on a captured cursor.
struct AliasCase {
    const char* name;
    KeyCode from;
    bool captured;
    bool standsIn;
};

TEST(InputMouseLook, KeysStandInForOthersAndTheMouseOnlyWhenCaptured) {
    const AliasCase cases[] = {
        {"a key", KeyCode::E, false, true},
        {"a key, captured", KeyCode::E, true, true},
        {"the left button on a free cursor", KeyCode::Mouse0, false, false},
        {"the left button, captured", KeyCode::Mouse0, true, true},
        {"a pad button", KeyCode::GamepadWest, false, true},
    };
    for (const AliasCase& c : cases) {
        InputRig r;
        ASSERT_TRUE(r.input.addKeyAlias(c.from, KeyCode::F)) << c.name;
        ASSERT_TRUE(r.input.addKeyAlias(c.from, KeyCode::J)) << c.name;
        EXPECT_FALSE(r.input.addKeyAlias(c.from, KeyCode::T)) << c.name << ": only two stand-ins";
        if (c.captured) r.script.add(1, InputEvent::cursorCaptured(true));
        r.script.pressKey(c.from, 2).releaseKey(c.from, 4);
        // Lands exactly on the press frame, which getKeyDown needs; the second step(2) lands on
        // the release frame for getKeyUp.
        r.step(2);
        EXPECT_TRUE(r.input.getKey(c.from)) << c.name;
        EXPECT_EQ(r.input.getKeyDown(KeyCode::F), c.standsIn) << c.name;
        EXPECT_EQ(r.input.getKey(KeyCode::J), c.standsIn) << c.name;
        r.step(2);
        EXPECT_FALSE(r.input.getKey(KeyCode::F)) << c.name;
        EXPECT_EQ(r.input.getKeyUp(KeyCode::J), c.standsIn) << c.name;
    }
}

TEST(InputMouseLook, AClickOfTheFreeMouseIsATouchAndNoStandIn) {
    InputRig r;
    r.input.addKeyAlias(KeyCode::Mouse0, KeyCode::F);
    r.script.add(1, InputEvent::pointerDown(Input::kMousePointer, {10.f, 10.f}));
    r.step();
    EXPECT_TRUE(r.input.getKey(KeyCode::Mouse0));
    EXPECT_FALSE(r.input.getKey(KeyCode::F));
}

TEST(InputMouseLook, AStandInHeldFromTwoPlacesGoesUpWhenBothLetGo) {
    InputRig r;
    r.input.addKeyAlias(KeyCode::E, KeyCode::T);
    // T is held by its own key and through E. E lets go in frame 2, yet T stays down until its own
    // release in frame 3.
    r.script.pressKey(KeyCode::E, 1).pressKey(KeyCode::T, 1).releaseKey(KeyCode::E, 2).releaseKey(KeyCode::T, 3);
    r.step(2);
    EXPECT_TRUE(r.input.getKey(KeyCode::T));
    r.step();
    EXPECT_TRUE(r.input.getKeyUp(KeyCode::T));
    r.input.clearKeyAliases(KeyCode::E);
    r.script.pressKey(KeyCode::E, r.next());
    r.step();
    EXPECT_FALSE(r.input.getKey(KeyCode::T));
}

}  // namespace
