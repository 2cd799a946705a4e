/*
 * Poses an object that enters the trigger, chosen by a part of its name, and takes its body out of
 * the physics simulation.
 */
#include "game/effects/Rotate_Axis.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace bc {

void Rotate_Axis::reflect(TypeRegistry& r) {
    r.add<Rotate_Axis>()
        .field<&Rotate_Axis::x>("x")
        .field<&Rotate_Axis::y>("y")
        .field<&Rotate_Axis::z>("z")
        .field<&Rotate_Axis::isNPCAlone>("isNPCAlone")
        .field<&Rotate_Axis::changeRotation>("changeRotation");
}

void Rotate_Axis::onTriggerEnter(Collider& other) {
    GameObject& entering = other.gameObject();
    // The match is case-sensitive and works anywhere in the name: "Cousin_2" passes, "cousin" does
    // not.
    if (!changeRotation || entering.name().find("Cousin") == std::string::npos) return;
    entering.transform().setLocalEulerAngles({x, y, z});
    // A kinematic body ignores forces and gravity, so they cannot disturb the new pose.
    if (Rigidbody* body = entering.getComponent<Rigidbody>()) body->isKinematic = true;
}

}  // namespace bc
