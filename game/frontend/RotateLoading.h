#pragma once
#include "platform/scene/Behaviour.h"

namespace bc {

class TypeRegistry;

// The loading spinner: turns about its own z axis by speed / 75 degrees every frame, whatever the
// frame's length or the time scale.
class RotateLoading : public Behaviour {
    BC_COMPONENT(RotateLoading, Behaviour)
  public:
    static constexpr float kSpeedDivisor = 75.f;
    float speed = 150.f;

    void onUpdate() override;

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
