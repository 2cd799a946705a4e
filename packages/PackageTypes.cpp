/*
 * Passes one type registry through the registration function of each package in turn, so a single
 * call makes their component types known. A new package joins by adding its include and its call
 * here.
 */
#include "packages/PackageTypes.h"

#include "packages/adnet/AdnetTypes.h"
#include "packages/character/CharacterTypes.h"
#include "packages/lockgame/LockGameTypes.h"
#include "packages/paths/PathTypes.h"
#include "packages/touch/TouchTypes.h"
#include "packages/vehicle/VehicleTypes.h"
#include "platform/reflect/TypeRegistry.h"

namespace bc {

void registerPackageTypes(TypeRegistry& registry) {
    (void)registry;
    registerCharacterTypes(registry);
    registerPathTypes(registry);
    registerVehicleTypes(registry);
    registerLockGameTypes(registry);
    registerTouchTypes(registry);
    registerAdnetTypes(registry);
}

}  // namespace bc
