/*
 * Makes the colliders and Rigidbody known to the type registry by name, with a shared template
 * registering what the colliders have in common and each type's own fields chained onto the
 * builder it returns.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/TypeRegistry.h"

namespace bc {

namespace {
// Returns the builder rather than nothing, so the caller can go on adding the fields of the
// particular collider to the same entry. T must have isTrigger, center and SetTrigger, or the
// instantiation does not compile.
template <class T>
TypeBuilder<T> addCollider(TypeRegistry& r) {
    // The builder's type depends on T here, so the member templates need the template keyword; the
    // calls below on concrete types do not.
    return r.add<T>()
        .template field<&T::isTrigger>("isTrigger")
        .template field<&T::center>("center")
        .template op<&T::SetTrigger>("SetTrigger");
}
}  // namespace

void registerPhysicsTypes(TypeRegistry& r) {
    addCollider<BoxCollider>(r).field<&BoxCollider::size>("size");
    addCollider<SphereCollider>(r).field<&SphereCollider::radius>("radius");
    addCollider<CapsuleCollider>(r)
        .field<&CapsuleCollider::radius>("radius")
        .field<&CapsuleCollider::height>("height")
        .field<&CapsuleCollider::direction>("direction");
    addCollider<MeshCollider>(r)
        .field<&MeshCollider::vertices>("vertices")
        .field<&MeshCollider::triangles>("triangles")
        .field<&MeshCollider::convex>("convex");
    r.add<Rigidbody>()
        .field<&Rigidbody::mass>("mass")
        .field<&Rigidbody::drag>("drag")
        .field<&Rigidbody::angularDrag>("angularDrag")
        .field<&Rigidbody::useGravity>("useGravity")
        .field<&Rigidbody::isKinematic>("isKinematic")
        .field<&Rigidbody::freezeRotation>("freezeRotation")
        .op<&Rigidbody::WakeUp>("WakeUp")
        .op<&Rigidbody::Sleep>("Sleep")
        .op<&Rigidbody::SetKinematic>("SetKinematic")
        .op<&Rigidbody::SetUseGravity>("SetUseGravity");
}

}  // namespace bc
