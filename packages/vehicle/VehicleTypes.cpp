/*
 * Hands one registry to the `reflect` of each component in the package; a component left out of
 * this list does not get its fields and operations registered here.
 */
#include "packages/vehicle/VehicleTypes.h"

#include "packages/vehicle/CarCamera.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/CarInput.h"
#include "packages/vehicle/CarSounds.h"
#include "packages/vehicle/VehicleSceneTool.h"

namespace bc {

void registerVehicleTypes(TypeRegistry& registry) {
    VehicleSceneTool::reflect(registry);
    CarController::reflect(registry);
    CarInput::reflect(registry);
    CarSounds::reflect(registry);
    CarCamera::reflect(registry);
}

}  // namespace bc
