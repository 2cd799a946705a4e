#pragma once
#include "platform/physics/Collider.h"

namespace bc {

// A ball of `radius` around `center`; the object's largest scale axis scales it.
class SphereCollider final : public Collider {
    BC_COMPONENT(SphereCollider, Collider)
  public:
    float radius = 0.5f;

    ColliderShape shape() const override;
};

}  // namespace bc
