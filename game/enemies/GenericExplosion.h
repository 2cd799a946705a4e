#pragma once
#include "platform/scene/Behaviour.h"

namespace bc {

class TypeRegistry;

// A thrown explosive (grenade, smoke bomb, Molotov cocktail, C4), on the thrown object. The player's throw
// reads its kind to choose the launch: a smoke bomb is dropped, the others are lobbed at the target.
class GenericExplosion : public Behaviour {
    BC_COMPONENT(GenericExplosion, Behaviour)
  public:
    enum class ItemType { Grenade = 0, SmokeBomb = 1, Moltov = 2, C4 = 3 };

    ItemType itemType = ItemType::Grenade;

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
