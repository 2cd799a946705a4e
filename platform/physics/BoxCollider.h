#pragma once
#include "platform/physics/Collider.h"

namespace bc {

// A box of `size` (full edge lengths, local frame) around `center`.
class BoxCollider final : public Collider {
    BC_COMPONENT(BoxCollider, Collider)
  public:
    glm::vec3 size{1.f};

    ColliderShape shape() const override;
};

}  // namespace bc
