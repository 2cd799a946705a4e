#pragma once

namespace bc {

class TypeRegistry;

// The vehicle package's types: the scene's time keeper, the car's controller, input, sounds and camera.
void registerVehicleTypes(TypeRegistry& registry);

}  // namespace bc
