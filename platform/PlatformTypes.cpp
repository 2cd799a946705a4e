#include "platform/PlatformTypes.h"

#include "platform/reflect/TypeRegistry.h"

namespace bc {

void registerPlatformTypes(TypeRegistry& registry) {
    // Each service folder adds its registration here, one line each, as it lands.
    (void)registry;
}

}  // namespace bc
