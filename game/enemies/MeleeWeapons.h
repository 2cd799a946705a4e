#pragma once
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class EnemyAI_Alternate;
class HitCheck;
class TypeRegistry;

// The melee weapons an enemy carries (its controller fills the list at start-up) and the one it holds.
class MeleeWeapons final : public Behaviour {
    BC_COMPONENT(MeleeWeapons, Behaviour)
  public:
    Handle<EnemyAI_Alternate> eai;
    std::vector<Handle<HitCheck>> AvailableMeleeWeapon;
    Handle<HitCheck> Current_Equipped_Weapon;

    void onCreate() override;

    // Shows every carried weapon and holds the last; the controller fights with it from then on.
    void EquipMeleeWeapon();

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
