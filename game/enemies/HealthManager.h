#pragma once
#include "platform/scene/Component.h"

namespace bc {

class TypeRegistry;

// The integer health of an enemy, a pedestrian or a training target; hits lower `health`. `maxHealth`
// takes the designer's `health` when the object is first created.
class HealthManager final : public Component {
    BC_COMPONENT(HealthManager, Component)
  public:
    int maxHealth = 100;
    int health = 100;

    void onCreate() override;

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
