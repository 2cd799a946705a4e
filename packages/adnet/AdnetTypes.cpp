/*
 * Forwards the registry to the test ad screen, the one component type this package registers.
 */
#include "packages/adnet/AdnetTypes.h"

#include "packages/adnet/TestAdScreen.h"

namespace bc {

void registerAdnetTypes(TypeRegistry& registry) { TestAdScreen::reflect(registry); }

}  // namespace bc
