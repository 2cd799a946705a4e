#pragma once

namespace bc {

class TypeRegistry;

// Registers the engine's own component types (colliders, bodies, agents, animators, UI, audio, ...) so
// that scene files can name them. The app calls it before the game registers its own.
void registerPlatformTypes(TypeRegistry& registry);

}  // namespace bc
