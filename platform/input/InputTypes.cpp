/*
 * Describes the input enumerations and the on-screen button component to the type registry, taking
 * the enumeration names from the same functions that recordings use for their text.
 */
#include "platform/input/InputTypes.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/input/VirtualAxisButton.h"
#include "platform/reflect/TypeRegistry.h"

namespace bc {

namespace {

// Pairs each number from 0 to count - 1 with its name, so the enumerators must run from 0 without
// gaps. The `E` parameter has to be given explicitly, because no argument reveals it.
template <class E, class NameOf>
std::vector<std::pair<std::string, int>> namesOf(int count, NameOf nameOf) {
    std::vector<std::pair<std::string, int>> v;
    for (int i = 0; i < count; ++i)
        v.emplace_back(std::string(nameOf(static_cast<E>(i))), i);
    return v;
}

}  // namespace

void registerInputTypes(TypeRegistry& registry) {
    registry.enumeration<KeyCode>("KeyCode", namesOf<KeyCode>(kKeyCodeCount, keyName));
    registry.enumeration<GamepadAxis>("GamepadAxis",
                                      namesOf<GamepadAxis>(kGamepadAxisCount, gamepadAxisName));
    registry.add<VirtualAxisButton>()
        .field<&VirtualAxisButton::axisName>("axisName")
        .field<&VirtualAxisButton::value>("value")
        .op<&VirtualAxisButton::press>("Press")
        .op<&VirtualAxisButton::release>("Release")
        .op<&VirtualAxisButton::setNeutral>("SetNeutral");
}

}  // namespace bc
