#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"

namespace bc {

class TypeRegistry;

// A ranged or throwable slot weapon on the player.
class PlayerWeaponScript : public Behaviour {
    BC_COMPONENT(PlayerWeaponScript, Behaviour)
  public:
    int maxRounds = 0;      // full count; the shop refills `roundLeft` to it
    int roundLeft = 0;      // rounds or throwables left
    AssetRef weaponSprite;  // the HUD's picture
    bool isAvailable = false;

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
