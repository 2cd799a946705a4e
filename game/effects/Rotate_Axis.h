#pragma once
#include "platform/scene/Behaviour.h"

namespace bc {

class TypeRegistry;

// A trigger that sets the pose of the mission's cousin: when an object whose name contains "Cousin"
// enters, and `changeRotation` is set, its local Euler angles become (x, y, z) and its body turns
// kinematic. Anything else entering changes nothing.
class Rotate_Axis : public Behaviour {
    BC_COMPONENT(Rotate_Axis, Behaviour)
  public:
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    bool isNPCAlone = false;  // kept for the scenes that set it; no rule reads it
    bool changeRotation = false;

    void onTriggerEnter(Collider& other) override;

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
