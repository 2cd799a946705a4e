/*
 * Registers the touch package's component type with the type registry.
 */
#include "packages/touch/TouchTypes.h"

#include "packages/touch/TouchStick.h"

namespace bc {

void registerTouchTypes(TypeRegistry& registry) {
    TouchStick::reflect(registry);
}

}  // namespace bc
