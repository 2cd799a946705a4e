#pragma once

namespace bc {

class TypeRegistry;

// NavMeshAgent, CharacterDriver and HumanoidLocomotion, with their designer fields and operations.
void registerNavigationTypes(TypeRegistry& registry);

}  // namespace bc
