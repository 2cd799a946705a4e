#pragma once
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class GameObject;
class TypeRegistry;

// The player's interaction zone (a trigger volume on the player): the enemy that can be taken down and
// the crate within reach.
class SpecialAttackZoneScript : public Behaviour {
    BC_COMPONENT(SpecialAttackZoneScript, Behaviour)
  public:
    enum class InteractionType { None = 0, allowPick = 1 };

    Handle<GameObject> currentTarget;
    Handle<GameObject> currentTarget_Dynamic;
    InteractionType interactionType = InteractionType::None;

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
