#pragma once

namespace bc {

class TypeRegistry;

// The touch-controls package's component types: TouchStick. (Buttons that hold an axis are the input's
// own VirtualAxisButton, pressed through a PointerEvents.)
void registerTouchTypes(TypeRegistry& registry);

}  // namespace bc
