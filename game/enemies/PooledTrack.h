#pragma once
#include "platform/scene/Behaviour.h"

namespace bc {

class TypeRegistry;

// One object on the conveyor: it runs along its own forward axis and, past the end of its lane (local z
// 100), goes back to the pool to re-enter at the start of the same lane with what it overshot.
class PooledTrack final : public Behaviour {
    BC_COMPONENT(PooledTrack, Behaviour)
  public:
    static constexpr float kLaneEnd = 100.f;

    int trackSpeed = 0;     // units per second along the own forward axis
    float moveDelta = 0.f;  // how far past the end it was when it was recycled

    void onUpdate() override;

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
