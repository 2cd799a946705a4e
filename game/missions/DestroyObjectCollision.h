#pragma once
#include "platform/scene/Behaviour.h"

namespace bc {

class TypeRegistry;

// The vehicle remover: the first object named exactly "Van" to drive into it is destroyed, and the
// remover's own collider goes off (it acts once).
class DestroyObjectCollision : public Behaviour {
    BC_COMPONENT(DestroyObjectCollision, Behaviour)
  public:
    void onTriggerEnter(Collider& other) override;

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
