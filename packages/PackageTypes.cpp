#include "packages/PackageTypes.h"

#include "platform/reflect/TypeRegistry.h"

namespace bc {

void registerPackageTypes(TypeRegistry& registry) {
    (void)registry;
}

}  // namespace bc
