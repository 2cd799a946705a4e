/*
 * Translates keys and gamepad axes to text and back through two tables indexed by enumerator
 * value. The names end up in recording files and the type registry, so renaming one stops existing
 * recordings that use it from loading.
 */
#include "platform/input/KeyCode.h"

#include <array>

namespace bc {

namespace {

// clang-format off
constexpr std::array<std::string_view, kKeyCodeCount> kKeyNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Space", "Return", "Escape", "Tab", "Backspace",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Mouse0", "Mouse1", "Mouse2",
    "GamepadSouth", "GamepadEast", "GamepadWest", "GamepadNorth",
    "GamepadLeftShoulder", "GamepadRightShoulder", "GamepadBack", "GamepadStart",
    "GamepadDpadUp", "GamepadDpadDown", "GamepadDpadLeft", "GamepadDpadRight",
};
// clang-format on

constexpr std::array<std::string_view, kGamepadAxisCount> kAxisNames = {
    "None", "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger",
};

// Every enumerator has its name: a key added without one fails to build here.
static_assert(kKeyNames.back() == "GamepadDpadRight");
// A list one name short would leave an empty view in the last slot and fail this comparison. Only
// the last name is compared, so the order of the others must be kept in step with the enumerators
// by hand.
static_assert(kAxisNames.back() == "RightTrigger");

}  // namespace

std::string_view keyName(KeyCode key) {
    const int i = static_cast<int>(key);
    // A number outside the enumeration gives an empty view instead of reading past the table.
    return i >= 0 && i < kKeyCodeCount ? kKeyNames[static_cast<std::size_t>(i)] : std::string_view{};
}

std::optional<KeyCode> keyFromName(std::string_view name) {
    // The match is exact, including case: "space" finds nothing, while "None" does return
    // KeyCode::None, so callers that need a real key test for it.
    for (std::size_t i = 0; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name) return static_cast<KeyCode>(i);
    return std::nullopt;
}

std::string_view gamepadAxisName(GamepadAxis axis) {
    const int i = static_cast<int>(axis);
    return i >= 0 && i < kGamepadAxisCount ? kAxisNames[static_cast<std::size_t>(i)] : std::string_view{};
}

std::optional<GamepadAxis> gamepadAxisFromName(std::string_view name) {
    for (std::size_t i = 0; i < kAxisNames.size(); ++i)
        if (kAxisNames[i] == name) return static_cast<GamepadAxis>(i);
    return std::nullopt;
}

}  // namespace bc
