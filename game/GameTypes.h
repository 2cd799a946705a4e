#pragma once

namespace bc {

class TypeRegistry;

// Registers every game component type, with its designer fields and named operations, so that scenes
// can name them. Each subsystem adds its own here as it lands.
void registerGameTypes(TypeRegistry& registry);

}  // namespace bc
