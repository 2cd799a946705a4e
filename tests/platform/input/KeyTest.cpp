/*
 * Checks how the input service turns key events into per-frame key state. Tests queue events in
 * the rig's script under frame numbers, or post them straight to the service, then step the world
 * and query. Events have to be queued before the step that runs their frame, and a posted event
 * shows up in the next step. Wherever a rig is used it is built fresh, so the first step is frame
 * 1.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "InputRig.h"

using namespace bc;
using bc::test::InputRig;

namespace {

// One key's press and release. With down 2 and up 5, getKey is true in frames 2, 3 and 4,
// getKeyDown in 2 alone and getKeyUp in 5 alone.
struct Press {
    KeyCode key;
    int down;  // frame numbers from the first frame (1)
    int up;
};

TEST(InputKeys, DownAndUpHoldForTheirFrameOnlyAndHeldBetween) {
    // F12 goes down and up in frame 3, so both edges are expected there while the range f >= 3 &&
    // f < 3 is empty and getKey stays false throughout. Space starts in frame 1, which covers an
    // event in the very first frame.
    const Press cases[] = {
        {KeyCode::A, 2, 5},      {KeyCode::Space, 1, 2},        {KeyCode::F12, 3, 3},
        {KeyCode::Mouse1, 4, 8}, {KeyCode::GamepadNorth, 1, 6},
    };
    for (const Press& c : cases) {
        InputRig r;
        r.script.pressKey(c.key, c.down).releaseKey(c.key, c.up);
        // Two frames run past the release, to show that the up edge does not linger.
        for (int f = 1; f <= c.up + 2; ++f) {
            r.step();
            // The loop counter is compared with the service's own frame number first, because
            // every expectation below relies on the two agreeing.
            ASSERT_EQ(r.input.frame(), f);
            const std::string at = std::string(keyName(c.key)) + " frame " + std::to_string(f);
            EXPECT_EQ(r.input.getKeyDown(c.key), f == c.down) << at;
            EXPECT_EQ(r.input.getKeyUp(c.key), f == c.up) << at;
            EXPECT_EQ(r.input.getKey(c.key), f >= c.down && f < c.up) << at;
            EXPECT_EQ(r.input.anyKeyDown(), f == c.down) << at;
            EXPECT_EQ(r.input.anyKey(), f >= c.down && f < c.up) << at;
        }
    }
}

TEST(InputKeys, StateIsTheSameAllFrameLong) {
    InputRig r;
    r.script.pressKey(KeyCode::K, 1);
    r.step();
    // Events posted now wait for the next input phase: nothing changes under the frame's behaviours.
    r.input.post(InputEvent::keyUp(KeyCode::K));
    // The key went down in this frame and its release is already queued, yet both queries still
    // answer as they did before the post.
    EXPECT_TRUE(r.input.getKey(KeyCode::K));
    EXPECT_TRUE(r.input.getKeyDown(KeyCode::K));
    r.step();
    EXPECT_TRUE(r.input.getKeyUp(KeyCode::K));
    EXPECT_FALSE(r.input.getKey(KeyCode::K));
}

TEST(InputKeys, RepeatedDownsAndStrayUpsChangeNothing) {
    InputRig r;
    // E gets a second down without an up between, and Q gets an up without ever having been down.
    // Neither may produce an edge in frame 2.
    r.script.pressKey(KeyCode::E, 1).pressKey(KeyCode::E, 2).releaseKey(KeyCode::Q, 2);
    r.step();
    r.step();
    EXPECT_TRUE(r.input.getKey(KeyCode::E));
    EXPECT_FALSE(r.input.getKeyDown(KeyCode::E)) << "a key repeat is not a new press";
    EXPECT_FALSE(r.input.getKeyUp(KeyCode::Q));
    r.input.post(InputEvent::keyDown(KeyCode::None));
    // Values outside the enum's range are ignored as events and read as not held in a query, so a
    // raw code from outside need not be checked first.
    r.input.post(InputEvent::keyDown(static_cast<KeyCode>(9999)));
    r.input.post(InputEvent::keyDown(static_cast<KeyCode>(-3)));
    r.step();
    EXPECT_FALSE(r.input.anyKeyDown());
    EXPECT_FALSE(r.input.getKey(static_cast<KeyCode>(9999)));
}

TEST(InputKeys, PressAndReleaseInOneFrameIsStillSeen) {
    InputRig r;
    // Both edges are kept for the frame although the key ends it released. Code that only polls
    // getKey would miss such a quick press, so it should ask getKeyDown.
    r.script.pressKey(KeyCode::Return, 1).releaseKey(KeyCode::Return, 1);
    r.step();
    EXPECT_TRUE(r.input.getKeyDown(KeyCode::Return));
    EXPECT_TRUE(r.input.getKeyUp(KeyCode::Return));
    EXPECT_FALSE(r.input.getKey(KeyCode::Return));
}

TEST(InputKeys, BackIsEscapeFromTheKeyboardOrTheGamepad) {
    struct Case {
        const char* name;
        KeyCode pressed;
        KeyCode bindEast;  // what the pad's East button is bound to
        bool back;
    } const cases[] = {
        {"Escape", KeyCode::Escape, KeyCode::Escape, true},
        {"pad East, bound by default", KeyCode::GamepadEast, KeyCode::Escape, true},
        {"pad East, unbound", KeyCode::GamepadEast, KeyCode::None, false},
        {"pad East, bound to Tab", KeyCode::GamepadEast, KeyCode::Tab, false},
        {"Backspace is not back", KeyCode::Backspace, KeyCode::Escape, false},
    };
    for (const Case& c : cases) {
        InputRig r;
        EXPECT_EQ(r.input.gamepadBinding(KeyCode::GamepadEast), KeyCode::Escape) << "the default";
        // Set in every case, even to the default, so each row states its whole setup. Binding to
        // None removes the default link to Escape.
        r.input.bindGamepadButton(KeyCode::GamepadEast, c.bindEast);
        r.script.pressKey(c.pressed, 1);
        r.step();
        EXPECT_EQ(r.input.backPressed(), c.back) << c.name;
        // A binding adds a second key and does not replace the button: the pad's East reads as
        // held even when it is bound to Tab or to nothing.
        EXPECT_TRUE(r.input.getKey(c.pressed)) << c.name << ": the button is a key itself";
        r.step();
        EXPECT_FALSE(r.input.backPressed()) << c.name << ": only in the frame it went down";
    }
}

TEST(InputKeys, AKeyHeldFromTwoPlacesGoesUpWhenBothLetGo) {
    InputRig r;
    // Space is held by the keyboard in frames 1 to 3 and by the bound pad button in frames 2 to 4.
    // The key goes up only when the last holder lets go, so frame 3 shows no edge and frame 4
    // does.
    r.script.pressKey(KeyCode::Space, 1)
        .pressKey(KeyCode::GamepadSouth, 2)
        .releaseKey(KeyCode::Space, 3)
        .releaseKey(KeyCode::GamepadSouth, 4);
    r.step(2);
    EXPECT_FALSE(r.input.getKeyDown(KeyCode::Space)) << "already down";
    r.step();
    EXPECT_TRUE(r.input.getKey(KeyCode::Space)) << "the pad still holds it";
    EXPECT_FALSE(r.input.getKeyUp(KeyCode::Space));
    // Rebinding while held: the release still lets go of what the press took.
    r.input.bindGamepadButton(KeyCode::GamepadSouth, KeyCode::Tab);
    r.step();
    EXPECT_TRUE(r.input.getKeyUp(KeyCode::Space));
    EXPECT_FALSE(r.input.getKey(KeyCode::Space));
    EXPECT_FALSE(r.input.getKey(KeyCode::Tab));
}

TEST(InputKeys, OnlyGamepadButtonsBindAndOnlyToOtherKeys) {
    InputRig r;
    r.input.bindGamepadButton(KeyCode::A, KeyCode::B);
    EXPECT_EQ(r.input.gamepadBinding(KeyCode::A), KeyCode::None);
    // A gamepad button is no valid target for another one, so bindings cannot form chains; the
    // binding reads None afterwards.
    r.input.bindGamepadButton(KeyCode::GamepadWest, KeyCode::GamepadNorth);
    EXPECT_EQ(r.input.gamepadBinding(KeyCode::GamepadWest), KeyCode::None);
    r.input.bindGamepadButton(KeyCode::GamepadWest, KeyCode::K);
    EXPECT_EQ(r.input.gamepadBinding(KeyCode::GamepadWest), KeyCode::K);
}

TEST(InputKeys, MouseLeftButtonFollowsTheMousePointerOnly) {
    InputRig r;
    r.script.pointerDown(Input::kMousePointer, {10, 10}, 1).pointerUp(Input::kMousePointer, {10, 10}, 2);
    // The touch is timed for frame 4, after the mouse button has come up in frame 2, so the two
    // cannot be mixed up.
    r.script.pointerDown(3, {50, 50}, 4);
    r.step();
    EXPECT_TRUE(r.input.getKeyDown(KeyCode::Mouse0));
    r.step();
    EXPECT_TRUE(r.input.getKeyUp(KeyCode::Mouse0));
    // Runs frames 3 and 4; the touch goes down in the second of them.
    r.step(2);
    EXPECT_TRUE(r.input.pointerDown());
    EXPECT_FALSE(r.input.getKey(KeyCode::Mouse0)) << "a touch is not the mouse";
}

TEST(InputKeys, EveryKeyAndStickHasOneName) {
    std::set<std::string> names;
    for (int i = 0; i < kKeyCodeCount; ++i) {
        const KeyCode k = static_cast<KeyCode>(i);
        const std::string_view n = keyName(k);
        EXPECT_FALSE(n.empty()) << i;
        // Names must survive the way back to the same key, since recordings store keys by name. A
        // duplicate name would make one of its two keys unreachable.
        EXPECT_EQ(keyFromName(n), k) << n;
        EXPECT_TRUE(names.insert(std::string(n)).second) << n << " twice";
    }
    for (int i = 0; i < kGamepadAxisCount; ++i) {
        const GamepadAxis a = static_cast<GamepadAxis>(i);
        EXPECT_EQ(gamepadAxisFromName(gamepadAxisName(a)), a) << i;
    }
    EXPECT_FALSE(keyFromName("Enter").has_value());
    EXPECT_FALSE(keyFromName("a").has_value()) << "names are exact";
    // One past the last key gives an empty name, not a read beyond the names.
    EXPECT_EQ(keyName(static_cast<KeyCode>(kKeyCodeCount)), "");
}

}  // namespace
