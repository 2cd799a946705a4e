/*
 * Switches an enemy to melee fighting: it sets the attack type that HitCheck compares, shows the
 * usable weapons and makes the agent stop at weapon range.
 */
#include "game/enemies/MeleeWeapons.h"

#include "game/enemies/EnemyAI_Alternate.h"
#include "game/enemies/HitCheck.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace bc {

void MeleeWeapons::reflect(TypeRegistry& r) {
    r.add<MeleeWeapons>()
        .field<&MeleeWeapons::eai>("eai")
        .field<&MeleeWeapons::AvailableMeleeWeapon>("AvailableMeleeWeapon")
        .field<&MeleeWeapons::Current_Equipped_Weapon>("Current_Equipped_Weapon")
        .op<&MeleeWeapons::EquipMeleeWeapon>("EquipMeleeWeapon");
}

void MeleeWeapons::onCreate() {
    eai = gameObject().getComponent<EnemyAI_Alternate>();
}

void MeleeWeapons::EquipMeleeWeapon() {
    EnemyAI_Alternate* enemy = eai.get();
    if (!enemy) return;
    enemy->Current_Attack_Type = EnemyAI_Alternate::ATTACK_TYPE::MeleeWeapon;
    // The enemy's own link may not be filled yet, so the agent is then looked up on the object.
    NavMeshAgent* agent = enemy->nma ? enemy->nma.get() : enemy->gameObject().getComponent<NavMeshAgent>();
    for (const Handle<HitCheck>& h : AvailableMeleeWeapon) {
        HitCheck* weapon = h.get();
        if (!weapon || !weapon->hasWeapon) continue;
        // Later entries overwrite earlier ones: with ranges 1.5 and 2, the second weapon is held
        // and the agent stops at 2.
        Current_Equipped_Weapon = weapon;
        weapon->gameObject().setActive(true);
        if (agent) agent->stoppingDistance = weapon->Weapon_Attack_Range;
    }
}

}  // namespace bc
