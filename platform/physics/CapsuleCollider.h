#pragma once
#include "platform/physics/Collider.h"

namespace bc {

// A capsule along the local X, Y or Z axis (`direction` 0, 1, 2): `height` end to end, caps included.
// A height below twice the radius makes a ball.
class CapsuleCollider final : public Collider {
    BC_COMPONENT(CapsuleCollider, Collider)
  public:
    float radius = 0.5f;
    float height = 2.f;
    int direction = 1;

    ColliderShape shape() const override;
};

}  // namespace bc
