#pragma once
#include "platform/scene/Behaviour.h"

namespace bc {

class TypeRegistry;

// A trigger for the camera shaker on the same object, for animation events and buttons: starts its shake
// routine straight away, with no check for a running shake and no vibration.
class ShakeCamera : public Behaviour {
    BC_COMPONENT(ShakeCamera, Behaviour)
  public:
    void Shake();

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
