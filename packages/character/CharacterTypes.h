#pragma once

namespace bc {

class TypeRegistry;

// The character package's component types: ThirdPersonController and ThirdPersonCamera.
void registerCharacterTypes(TypeRegistry& registry);

}  // namespace bc
