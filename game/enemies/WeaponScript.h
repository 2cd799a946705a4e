#pragma once
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"

namespace bc {

class EnemyAI_Alternate;
class GameObject;
class TypeRegistry;

// One gun an enemy carries: its damage and burst figures, what it launches, its shot sound and its muzzle
// flash. Its controller is the nearest one on its object or above it.
class WeaponScript final : public Behaviour {
    BC_COMPONENT(WeaponScript, Behaviour)
  public:
    Handle<EnemyAI_Alternate> eai;
    int damage = 0;
    float Weapon_Attack_Range = 0.f;
    int attack_Per_Busts = 0;
    int remainingBurst = 0;
    float fireRate = 0.f;
    bool hasWeapon = false;
    AssetRef projectile_prefab;  // a template file
    AssetRef fireSound;
    Handle<GameObject> muzzleFlash;

    void onStart() override;

    // One shot's sound and flash.
    void Fire();

    // The controller this gun answers to (found once, hidden objects included); null when there is none.
    EnemyAI_Alternate* controller();

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
