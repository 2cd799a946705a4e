/*
 * Feeds hand-built SDL events to DesktopWindow::translate and compares the InputEvents it puts out
 * with tables of expected ones. The calls describe a window of 150 by 100 units drawn at 300 by
 * 200 pixels, so mouse positions double on the way through. A FingerPointers is passed along to
 * remember which touch owns which pointer id between calls; tests that follow a gesture share one,
 * while table tests of single events make a new one per case. The return value is checked too:
 * true for ordinary events, false once the window should end.
 */
#include <algorithm>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/desktop/DesktopWindow.h"
#include "platform/input/Input.h"
#include "platform/scene/World.h"

using namespace bc;

namespace {

// Events built by hand: SDL itself is never started here (tests open no window).
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    // The key is given by its keycode and not its scancode, so the cases test the mapping from the
    // symbol the layout produces.
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
    // The parameter which is the button number. SDL's own button.which field is the mouse's
    // instance id, and the touch-copy test sets that one by hand. The position is in window units,
    // not pixels.
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event padButton(Uint32 type, Uint8 which) {
    // Pressed or released is told by the event type alone; cbutton.state is not set here.
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = which;
    return e;
}
SDL_Event padAxis(Uint8 axis, Sint16 value) {
    // A Sint16 reaches one step further down than up, -32768 against 32767, which is why the cases
    // try both ends.
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    // SDL gives finger positions as fractions of the window from 0 to 1. A finger id counts only
    // together with its touch device, so touch lets a case reuse an id on a second screen.
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event windowEvent(Uint8 what) {
    // SDL sends window changes under one event type and tells them apart by the window.event
    // subtype.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Checks one event at a time with a free mouse. An expected list of {} means the event is
// swallowed: translate still returns true but adds nothing.
TEST(DesktopWindow, SdlEventsBecomeTheInputsDeviceEvents) {
    struct Case {
        const char* what;
        SDL_Event event;
        std::vector<InputEvent> expected;
    };
    // Mouse y turns over within the rows 0 to 99 before it is scaled: y 0 becomes (99 - 0) * 2 =
    // 198, and y 99 becomes 0. Hence the top row reads 198 and not 200.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 0;
    // The resize case expects 300 by 200, which is the pixel size handed to translate: the helper
    // puts no size in the event.
    const Case cases[] = {
        {"a letter", key(SDL_KEYDOWN, SDLK_w), {InputEvent::keyDown(KeyCode::W)}},
        {"a digit let go", key(SDL_KEYUP, SDLK_3), {InputEvent::keyUp(KeyCode::Alpha3)}},
        {"a function key", key(SDL_KEYDOWN, SDLK_F5), {InputEvent::keyDown(KeyCode::F5)}},
        {"escape", key(SDL_KEYDOWN, SDLK_ESCAPE), {InputEvent::keyDown(KeyCode::Escape)}},
        {"a phone's back key", key(SDL_KEYUP, SDLK_AC_BACK), {InputEvent::keyUp(KeyCode::Escape)}},
        {"the key's auto-repeat", key(SDL_KEYDOWN, SDLK_w, true), {}},
        {"a key the game has no name for", key(SDL_KEYDOWN, SDLK_PRINTSCREEN), {}},
        // The window is 100 units tall drawn at 200 pixels: y flips to the bottom and scales by two.
        {"the left button, top left",
         button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0),
         {InputEvent::pointerDown(0, {0.f, 198.f})}},
        {"the left button up, bottom",
         button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 99),
         {InputEvent::pointerUp(0, {100.f, 0.f})}},
        {"the mouse moving", motion, {InputEvent::pointerMoved(0, {20.f, 198.f})}},
        {"the right button",
         button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5),
         {InputEvent::keyDown(KeyCode::Mouse1)}},
        {"the window resized",
         windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED),
         {InputEvent::screenResized(300, 200)}},
    };
    // A new list and a new FingerPointers per case keep one case from affecting the next.
    for (const Case& c : cases) {
        std::vector<InputEvent> out;
        FingerPointers fingers;
        EXPECT_TRUE(DesktopWindow::translate(c.event, {150, 100}, {300, 200}, fingers, out)) << c.what;
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

// With the mouse captured, motion turns into a look delta and the left button into the key Mouse0,
// with no pointer event for either. The right button is Mouse1 in both modes.
TEST(DesktopWindow, ACapturedMouseLooksAndItsButtonsAreKeys) {
    struct Case {
        const char* what;
        SDL_Event event;
        bool captured;
        std::vector<InputEvent> expected;
    };
    // Both the absolute and the relative motion are filled in, so one event serves both modes.
    // Captured, it gives (3 * 2, 5 * 2) = (6, 10); free, it gives (70 * 2, (99 - 40) * 2) = (140,
    // 118).
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 70;
    motion.motion.y = 40;
    motion.motion.xrel = 3;
    motion.motion.yrel = -5;  // SDL's y goes down: this is up
    // Wheel steps are not scaled to pixels: -2 comes out as -2.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    // The copy keeps y at -2. SDL marks a wheel whose sign is reversed as flipped, so the expected
    // turn is +2.
    SDL_Event flipped = wheel;
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    const Case cases[] = {
        {"the motion, as pixels, up positive", motion, true, {InputEvent::looked({6.f, 10.f})}},
        {"the left button down", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 9, 9), true,
         {InputEvent::keyDown(KeyCode::Mouse0)}},
        {"the left button up", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 9, 9), true,
         {InputEvent::keyUp(KeyCode::Mouse0)}},
        {"the right button", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 9, 9), true,
         {InputEvent::keyDown(KeyCode::Mouse1)}},
        {"the wheel toward the player", wheel, false, {InputEvent::wheelTurned(-2.f)}},
        {"a flipped wheel", flipped, true, {InputEvent::wheelTurned(2.f)}},
        {"the free mouse still points", motion, false, {InputEvent::pointerMoved(0, {140.f, 118.f})}},
    };
    for (const Case& c : cases) {
        std::vector<InputEvent> out;
        FingerPointers fingers;
        // The last argument says whether the mouse is captured. The other tests leave it out and
        // get the free mouse.
        EXPECT_TRUE(DesktopWindow::translate(c.event, {150, 100}, {300, 200}, fingers, out, c.captured)) << c.what;
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

// Translates one event that must not end the window. The caller owns fingers, so passing the same
// one again carries the touches that are down from call to call.
std::vector<InputEvent> translated(const SDL_Event& e, FingerPointers& fingers) {
    std::vector<InputEvent> out;
    EXPECT_TRUE(DesktopWindow::translate(e, {150, 100}, {300, 200}, fingers, out));
    return out;
}

// Buttons are named by position, so A is South and B is East. Axis values are divided by 32767 and
// the y axes change sign. Since -32768 / 32767 falls just below -1, the full-left case shows that
// the result is held at -1. Half tilt passes through as about 0.50002, with no dead zone taken
// off.
TEST(DesktopWindow, ControllerButtonsAndSticksBecomeGamepadKeysAndAxes) {
    struct Case {
        const char* what;
        SDL_Event event;
        std::vector<InputEvent> expected;
    };
    using K = KeyCode;
    using A = GamepadAxis;
    const Uint32 down = SDL_CONTROLLERBUTTONDOWN, up = SDL_CONTROLLERBUTTONUP;
    const Case cases[] = {
        {"A", padButton(down, SDL_CONTROLLER_BUTTON_A), {InputEvent::keyDown(K::GamepadSouth)}},
        {"A let go", padButton(up, SDL_CONTROLLER_BUTTON_A), {InputEvent::keyUp(K::GamepadSouth)}},
        {"B", padButton(down, SDL_CONTROLLER_BUTTON_B), {InputEvent::keyDown(K::GamepadEast)}},
        {"X", padButton(down, SDL_CONTROLLER_BUTTON_X), {InputEvent::keyDown(K::GamepadWest)}},
        {"Y", padButton(down, SDL_CONTROLLER_BUTTON_Y), {InputEvent::keyDown(K::GamepadNorth)}},
        {"left shoulder",
         padButton(down, SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
         {InputEvent::keyDown(K::GamepadLeftShoulder)}},
        {"right shoulder",
         padButton(up, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
         {InputEvent::keyUp(K::GamepadRightShoulder)}},
        {"back", padButton(down, SDL_CONTROLLER_BUTTON_BACK), {InputEvent::keyDown(K::GamepadBack)}},
        {"start", padButton(down, SDL_CONTROLLER_BUTTON_START), {InputEvent::keyDown(K::GamepadStart)}},
        {"dpad up", padButton(down, SDL_CONTROLLER_BUTTON_DPAD_UP), {InputEvent::keyDown(K::GamepadDpadUp)}},
        {"dpad down",
         padButton(down, SDL_CONTROLLER_BUTTON_DPAD_DOWN),
         {InputEvent::keyDown(K::GamepadDpadDown)}},
        {"dpad left",
         padButton(down, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
         {InputEvent::keyDown(K::GamepadDpadLeft)}},
        {"dpad right",
         padButton(up, SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
         {InputEvent::keyUp(K::GamepadDpadRight)}},
        {"the guide button, which the game has no key for", padButton(down, SDL_CONTROLLER_BUTTON_GUIDE), {}},
        {"a stick click", padButton(down, SDL_CONTROLLER_BUTTON_LEFTSTICK), {}},
        {"left stick right",
         padAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767),
         {InputEvent::stickMoved(A::LeftX, 1.f)}},
        {"left stick fully left",
         padAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768),
         {InputEvent::stickMoved(A::LeftX, -1.f)}},
        // SDL's y grows downwards; the game's "Vertical" reads the stick pushed up as +1, like W.
        {"left stick up",
         padAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768),
         {InputEvent::stickMoved(A::LeftY, 1.f)}},
        {"left stick half down",
         padAxis(SDL_CONTROLLER_AXIS_LEFTY, 16384),
         {InputEvent::stickMoved(A::LeftY, -16384.f / 32767.f)}},
        {"right stick left",
         padAxis(SDL_CONTROLLER_AXIS_RIGHTX, -16384),
         {InputEvent::stickMoved(A::RightX, -16384.f / 32767.f)}},
        {"right stick down",
         padAxis(SDL_CONTROLLER_AXIS_RIGHTY, 32767),
         {InputEvent::stickMoved(A::RightY, -1.f)}},
        {"left trigger in",
         padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767),
         {InputEvent::stickMoved(A::LeftTrigger, 1.f)}},
        {"right trigger let go",
         padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0),
         {InputEvent::stickMoved(A::RightTrigger, 0.f)}},
    };
    for (const Case& c : cases) {
        FingerPointers fingers;
        EXPECT_EQ(translated(c.event, fingers), c.expected) << c.what;
    }
}

// Runs the whole path: SDL event, InputEvent, Input, then the axes and keys a game reads.
TEST(DesktopWindow, ThePadDrivesTheInputAsTheKeyboardWould) {
    World world;
    Input input{world};
    FingerPointers fingers;
    for (const SDL_Event& e :
         {padAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768), padAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767),
          padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)})
        for (const InputEvent& ev : translated(e, fingers))
            input.post(ev);
    // The reads come after one frame has run on the posted events. Exact comparison with 1 works
    // because 32767 / 32767 is 1 and -32768 is held to the same limit.
    world.frame(1.f / 60.f);
    EXPECT_EQ(input.getAxis("Vertical"), 1.f) << "stick up is forward, as W";
    EXPECT_EQ(input.getAxis("Horizontal"), 1.f) << "stick right, as D";
    EXPECT_TRUE(input.getKeyDown(KeyCode::Space)) << "South stands for Space";
}

// The call is given no record of which buttons were held, so the removal has to release each
// gamepad key and centre each axis, pressed or not. Otherwise a button held at that moment would
// stay down.
TEST(DesktopWindow, APadPulledOutLetsGoOfEverything) {
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    FingerPointers fingers;
    const std::vector<InputEvent> out = translated(removed, fingers);
    // The loop covers the whole KeyCode range, so it also fails if a keyboard or mouse key is
    // released.
    for (int k = static_cast<int>(KeyCode::None); k < kKeyCodeCount; ++k) {
        const KeyCode key = static_cast<KeyCode>(k);
        const bool released = std::find(out.begin(), out.end(), InputEvent::keyUp(key)) != out.end();
        EXPECT_EQ(released, isGamepadButton(key)) << keyName(key);
    }
    // Counting starts at 1, so the axis with value 0 is not looked for.
    for (int a = 1; a < kGamepadAxisCount; ++a) {
        const GamepadAxis axis = static_cast<GamepadAxis>(a);
        EXPECT_NE(std::find(out.begin(), out.end(), InputEvent::stickMoved(axis, 0.f)), out.end())
            << gamepadAxisName(axis);
    }
    // Twelve buttons are four face buttons, two shoulders, back, start and four dpad directions;
    // six axes are two per stick and two triggers. With the searches above, the exact size rules
    // out repeats and extras.
    EXPECT_EQ(out.size(), 12u + 6u) << "nothing else";
}

// The steps form one sequence and depend on their order: which id a finger gets rests on who is
// down already and on which ids were used before.
TEST(DesktopWindow, FingersArePointersOfTheirOwn) {
    // Fractions of a window drawn at 300 x 200 pixels, from its top left; the game's y starts at the bottom.
    struct Step {
        const char* what;
        SDL_Event event;
        std::vector<InputEvent> expected;
    };
    // A finger's position scales straight to pixels, so (0.25, 0.25) becomes (0.25 * 300, 0.75 *
    // 200) = (75, 150). There is no last-row step as with the mouse: y 0 gives 200 and y 1 gives
    // 0. Id 1 is free again when the other screen's finger lands, yet that finger gets 3.
    const Step steps[] = {
        {"a finger down",
         finger(SDL_FINGERDOWN, 70, 0.25f, 0.25f),
         {InputEvent::pointerDown(1, {75.f, 150.f})}},
        {"a second finger", finger(SDL_FINGERDOWN, 71, 1.f, 1.f), {InputEvent::pointerDown(2, {300.f, 0.f})}},
        {"the first moving",
         finger(SDL_FINGERMOTION, 70, 0.5f, 0.f),
         {InputEvent::pointerMoved(1, {150.f, 200.f})}},
        {"the first lifting",
         finger(SDL_FINGERUP, 70, 0.5f, 0.5f),
         {InputEvent::pointerUp(1, {150.f, 100.f})}},
        {"a finger that is not down moving", finger(SDL_FINGERMOTION, 70, 0.1f, 0.1f), {}},
        {"a finger that is not down lifting", finger(SDL_FINGERUP, 99, 0.1f, 0.1f), {}},
        {"the same finger of another screen",
         finger(SDL_FINGERDOWN, 71, 0.f, 1.f, 2),
         {InputEvent::pointerDown(3, {0.f, 0.f})}},
        {"the second still has its id",
         finger(SDL_FINGERMOTION, 71, 0.f, 0.5f),
         {InputEvent::pointerMoved(2, {0.f, 100.f})}},
    };
    // Declared outside the loop on purpose: a new one per step would forget that fingers 70 and 71
    // are down.
    FingerPointers fingers;
    for (const Step& s : steps)
        EXPECT_EQ(translated(s.event, fingers), s.expected) << s.what;
}

TEST(DesktopWindow, OneFingerMakesOnePointer) {
    // SDL doubles a touch as mouse events, and may double the mouse as touches: those copies are dropped.
    SDL_Event fromTouch[] = {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10),
                             button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10), SDL_Event{}};
    // SDL marks a mouse event made from a touch with this id in which; without the mark the same
    // button press would be pointer 0.
    fromTouch[0].button.which = fromTouch[1].button.which = SDL_TOUCH_MOUSEID;
    fromTouch[2].type = SDL_MOUSEMOTION;
    fromTouch[2].motion.which = SDL_TOUCH_MOUSEID;
    FingerPointers fingers;
    for (const SDL_Event& e : fromTouch)
        EXPECT_TRUE(translated(e, fingers).empty()) << "mouse event " << e.type << " made from a touch";
    // The opposite copy: SDL_MOUSE_TOUCHID as the touch device marks a touch made from the mouse.
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP})
        EXPECT_TRUE(translated(finger(type, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), fingers).empty())
            << "touch event " << type << " made from the mouse";
    // Zero shows that the dropped finger press did not take a pointer id either.
    EXPECT_EQ(fingers.down(), 0);

    // An unmarked press still gets through after the copies, as pointer 0 at (10 * 2, (99 - 10) *
    // 2) = (20, 178).
    const std::vector<InputEvent> real =
        translated(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), fingers);
    EXPECT_EQ(real, std::vector<InputEvent>{InputEvent::pointerDown(0, {20.f, 178.f})}) << "the mouse itself";
}

// A false return is the signal to stop, both for a quit of the application and for closing the
// window. translate is called directly because the translated helper expects true.
TEST(DesktopWindow, ClosingTheWindowOrQuittingEndsIt) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    for (const SDL_Event& e : {quit, windowEvent(SDL_WINDOWEVENT_CLOSE)}) {
        std::vector<InputEvent> out;
        FingerPointers fingers;
        EXPECT_FALSE(DesktopWindow::translate(e, {150, 100}, {300, 200}, fingers, out));
        EXPECT_TRUE(out.empty());
    }
}

}  // namespace
