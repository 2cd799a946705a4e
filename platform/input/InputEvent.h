#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/input/KeyCode.h"

namespace bc {

enum class InputEventType : std::uint8_t {
    KeyDown,
    KeyUp,
    Stick,        // a gamepad axis moved: stick, value
    Axis,         // a named axis set from outside the game (a bot, a test): axis, value
    AxisClear,    // that outside value withdrawn: axis
    PointerDown,  // pointer, position
    PointerMove,
    PointerUp,
    Screen,  // the screen changed size: position holds width and height
    Look,    // the mouse moved while the cursor is captured: position holds the motion (pixels, up positive)
    Wheel,   // the mouse wheel turned: value in steps, away from the player positive
    Cursor,  // the window captured (value 1) or released (0) the cursor
};

// One thing a device did, as the runtime, a script or a recording reports it. Positions are pixels with
// the origin at the bottom left of the screen.
struct InputEvent {
    InputEventType type = InputEventType::KeyDown;
    KeyCode key = KeyCode::None;
    GamepadAxis stick = GamepadAxis::None;
    int axis = -1;    // an axis id of the Input the event is posted to
    int pointer = 0;  // Input::kMousePointer for the mouse; touches have their own ids
    glm::vec2 position{0.f};
    float value = 0.f;

    static InputEvent keyDown(KeyCode k) { return {InputEventType::KeyDown, k}; }
    static InputEvent keyUp(KeyCode k) { return {InputEventType::KeyUp, k}; }
    static InputEvent stickMoved(GamepadAxis s, float v) {
        InputEvent e{InputEventType::Stick};
        e.stick = s;
        e.value = v;
        return e;
    }
    static InputEvent axisSet(int axisId, float v) {
        InputEvent e{InputEventType::Axis};
        e.axis = axisId;
        e.value = v;
        return e;
    }
    static InputEvent axisCleared(int axisId) {
        InputEvent e{InputEventType::AxisClear};
        e.axis = axisId;
        return e;
    }
    static InputEvent pointerDown(int id, glm::vec2 p) {
        return pointerEvent(InputEventType::PointerDown, id, p);
    }
    static InputEvent pointerMoved(int id, glm::vec2 p) {
        return pointerEvent(InputEventType::PointerMove, id, p);
    }
    static InputEvent pointerUp(int id, glm::vec2 p) {
        return pointerEvent(InputEventType::PointerUp, id, p);
    }
    static InputEvent screenResized(int width, int height) {
        InputEvent e{InputEventType::Screen};
        e.position = {static_cast<float>(width), static_cast<float>(height)};
        return e;
    }

    static InputEvent looked(glm::vec2 motion) {
        InputEvent e{InputEventType::Look};
        e.position = motion;
        return e;
    }
    static InputEvent wheelTurned(float steps) {
        InputEvent e{InputEventType::Wheel};
        e.value = steps;
        return e;
    }
    static InputEvent cursorCaptured(bool captured) {
        InputEvent e{InputEventType::Cursor};
        e.value = captured ? 1.f : 0.f;
        return e;
    }

    bool operator==(const InputEvent&) const = default;

  private:
    static InputEvent pointerEvent(InputEventType t, int id, glm::vec2 p) {
        InputEvent e{t};
        e.pointer = id;
        e.position = p;
        return e;
    }
};

}  // namespace bc
