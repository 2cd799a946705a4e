#pragma once
#include <glm/vec3.hpp>

#include "platform/scene/Behaviour.h"

namespace bc {

class TypeRegistry;

// A constant mover in its object's own axes: `translation` units and `rotation` degrees per second,
// the forward (z) part of the translation times `direction`. It moves only while the game runs at a time
// scale of exactly 1: paused or in slow motion it stands still.
class MoveMe : public Behaviour {
    BC_COMPONENT(MoveMe, Behaviour)
  public:
    bool translate = false;
    float direction = 1.f;
    glm::vec3 translation{0.f};
    bool rotate = false;
    glm::vec3 rotation{0.f};

    void onUpdate() override;

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
