#pragma once
#include <string>
#include <vector>

#include "platform/physics/RaycastHit.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class EnemyAI_Alternate;
class GameObject;
class PlayerView;
class TypeRegistry;
class WeaponScript;

// The guns an enemy carries and its shooting: a shot is a thick ray from the muzzle point; shots come
// every `fireRate` seconds until the gun's burst of hits on the player is spent, then it rests 3 seconds.
class RangedWeapons final : public Behaviour {
    BC_COMPONENT(RangedWeapons, Behaviour)
  public:
    static constexpr float kShotRadius = 0.2f;
    static constexpr float kShotRange = 100.f;
    static constexpr float kRestSeconds = 3.f;
    static constexpr float kProjectileSpeed = 20.f;

    Handle<EnemyAI_Alternate> eai;
    std::vector<Handle<WeaponScript>> AvailableRangedWeapons;
    Handle<WeaponScript> Current_Equipped_Weapon;
    Handle<GameObject> RayCast_Pos;
    std::vector<std::string> enemyTags;
    bool lookingAtEnemy = true;
    bool isFiring = false;
    Handle<GameObject> lastTarget;
    RaycastHit hit;  // the last shot's; its pointers are stale after the frame

    void onCreate() override;

    // Shows every carried gun and holds the last; the controller fights with it from then on.
    void EquipRangedWeapon();
    // Starts one shooting sequence through the animator ("Fire"), whose shooting animation calls Fire.
    void FireButton();
    void Fire();
    Routine FireWeapon();
    void Instantiate_Projectile();
    Routine ResetBurstLimit();
    // Receivers for animation events that have nothing to do.
    void SetAnimatorFireBoolFalse() {}
    void LookingAtCaptiveAction(GameObject* hitObject) { (void)hitObject; }

    static void reflect(TypeRegistry& r);

  private:
    // Names looked up at the first shot (a copy looks up its own).
    struct Links {
        std::vector<int> enemyTagIds;
        int playerTag = -1;
        int shotMask = 0;
        bool found = false;
    };
    void findLinks();
    bool hitsPlayer(const GameObject& o) const;
    const PlayerView* shotPlayer(const GameObject& o) const;
    FreshOnCopy<Links> links_;
};

}  // namespace bc
