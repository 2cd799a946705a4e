#pragma once
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class TypeRegistry;

// Each time its object comes on, waits `time` game seconds, then destroys the object (`destroy`) or
// switches it off.
class DisableMe : public Behaviour {
    BC_COMPONENT(DisableMe, Behaviour)
  public:
    bool destroy = false;
    float time = 0.f;

    void onEnable() override;
    Routine DisableAfter();

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
