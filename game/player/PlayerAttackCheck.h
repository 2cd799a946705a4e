#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"

namespace bc {

class TypeRegistry;

// A melee hit volume of the player (hand, foot, or a melee slot weapon).
class PlayerAttackCheck : public Behaviour {
    BC_COMPONENT(PlayerAttackCheck, Behaviour)
  public:
    bool isAvailable = false;  // owned
    AssetRef weaponSprite;     // the HUD's picture of the slot weapon

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
