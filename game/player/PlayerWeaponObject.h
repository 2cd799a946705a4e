#pragma once
#include "platform/scene/Behaviour.h"

namespace bc {

// One weapon of the player's inventory, on the weapon's own object under the player.
class PlayerWeaponObject : public Behaviour {
    BC_COMPONENT(PlayerWeaponObject, Behaviour)
  public:
    enum class WeaponType { HandToHand = 0, MeleeWeapon = 1, RangedWeapon = 2, ThrowableWeapon = 3 };
};

}  // namespace bc
