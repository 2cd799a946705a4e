#pragma once

namespace bc {

class TypeRegistry;

// Colliders and bodies for scene files: BoxCollider, SphereCollider, CapsuleCollider, MeshCollider,
// Rigidbody, with their designer fields and operations.
void registerPhysicsTypes(TypeRegistry& registry);

}  // namespace bc
