#pragma once

namespace bc {

class TypeRegistry;

// The view's data components (cameras, lights, renderers, particles, scene look), for scene files.
void registerRenderTypes(TypeRegistry& registry);

}  // namespace bc
