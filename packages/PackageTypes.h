#pragma once

namespace bc {

class TypeRegistry;

// Registers the component types of the packages (character controller, vehicle tools, ...) so that scene
// files can name them. The app calls it after the engine's types and before the game's.
void registerPackageTypes(TypeRegistry& registry);

}  // namespace bc
