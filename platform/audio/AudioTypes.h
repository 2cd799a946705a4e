#pragma once

namespace bc {

class TypeRegistry;

// AudioSource and AudioListener, with their designer fields and the operations event lists call.
void registerAudioTypes(TypeRegistry& registry);

}  // namespace bc
