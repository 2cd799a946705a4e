#pragma once
#include <optional>
#include <string_view>

namespace bc {

// Keys the game reads. Mouse buttons and gamepad buttons are keys too, so one set of calls covers every
// device; a gamepad button can also be bound to act as a keyboard key (Input::bindGamepadButton).
// clang-format off
enum class KeyCode : int {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, Return, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Mouse0, Mouse1, Mouse2,  // left, right, middle; Mouse0 follows the mouse pointer
    GamepadSouth, GamepadEast, GamepadWest, GamepadNorth,
    GamepadLeftShoulder, GamepadRightShoulder, GamepadBack, GamepadStart,
    GamepadDpadUp, GamepadDpadDown, GamepadDpadLeft, GamepadDpadRight,
    Count
};
// clang-format on

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

constexpr bool isMouseButton(KeyCode k) {
    return k >= KeyCode::Mouse0 && k <= KeyCode::Mouse2;
}

constexpr bool isGamepadButton(KeyCode k) {
    return k >= KeyCode::GamepadSouth && k <= KeyCode::GamepadDpadRight;
}

// The analog controls of a gamepad, each in [-1, 1] (triggers 0..1); sticks read +1 right and up.
enum class GamepadAxis : int { None, LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

// Names as recordings, scenarios and scene files write them ("A", "Alpha1", "LeftArrow", "Escape", "F5",
// "Mouse0", "GamepadSouth"; "LeftX").
std::string_view keyName(KeyCode key);
std::optional<KeyCode> keyFromName(std::string_view name);
std::string_view gamepadAxisName(GamepadAxis axis);
std::optional<GamepadAxis> gamepadAxisFromName(std::string_view name);

}  // namespace bc
