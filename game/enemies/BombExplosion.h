#pragma once
#include "platform/scene/Behaviour.h"

namespace bc {

class TypeRegistry;

// A mark for an object of a bomb's blast; it does nothing.
class BombExplosion : public Behaviour {
    BC_COMPONENT(BombExplosion, Behaviour)
  public:
    static void reflect(TypeRegistry& r);
};

}  // namespace bc
