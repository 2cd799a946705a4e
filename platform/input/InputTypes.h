#pragma once

namespace bc {

class TypeRegistry;

// The input module's component types (VirtualAxisButton) and the KeyCode and GamepadAxis enumerations,
// so that scene files can name them.
void registerInputTypes(TypeRegistry& registry);

}  // namespace bc
