#pragma once
#include <string>
#include <vector>

#include "game/player/HandToHandType.h"
#include "game/core/TagList.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"
#include "platform/scene/ComponentProbe.h"

namespace bc {

class AudioSource;
class EnemyAI_Alternate;
class GameManager;
class GameObject;
class Light;
class ParticleSystem;
class PlayerScript;
class PlayerWeaponButtonManager;
class RW_SpecialAttackManager;
class Transform;
class TypeRegistry;
class UIController;
class WS_InventoryItem;

// One weapon of the player's inventory (bare hands, a melee weapon, a gun or the flame weapon, or a
// throwable), on the weapon's own object under the player. It knows its damage, its animation ids, its
// sounds and effects, its use-button sprite and its ammunition; a gun's magazine and reserve may be kept
// between levels under "TotalAmmo_" / "CurrentAmmo_" + PlayerPref_ID.
class PlayerWeaponObject : public Behaviour {
    BC_COMPONENT(PlayerWeaponObject, Behaviour)
  public:
    enum class WeaponType { HandToHand = 0, MeleeWeapon = 1, RangedWeapon = 2, ThrowableWeapon = 3 };

    // What ResetPlayerPref stores as the reserve, and what a missing stored reserve reads as.
    static constexpr int kDefaultReserve = 50;
    // Projectile speeds: aimed at a target, and straight ahead.
    static constexpr float kAimedSpeed = 20.f;
    static constexpr float kStraightSpeed = 30.f;
    // Aimed shots go this far above the target's origin (its body rather than its feet).
    static constexpr float kAimHeight = 0.5f;
    static constexpr float kReloadDelay = 0.5f;
    // The PlayerPref_ID that turns loading and resetting the stored counts off.
    static constexpr const char* kNoPersistence = "Null";

  private:
    Handle<GameManager> GM;
    Handle<UIController> UIC;

  public:
    Handle<PlayerScript> PS;
    Handle<PlayerWeaponButtonManager> PWBM;
    Handle<WS_InventoryItem> W_MRT_InventoryButton;
    int W_ID = 0;
    WeaponType W_Type = WeaponType::HandToHand;
    int W_DamageAmount = 0;
    int W_Animation_ID = 0;
    bool W_ShowBlood = false;
    bool W_IsAvailable = false;
    AssetRef W_Icon;
    std::vector<std::string> TargetTags;
    AssetRef W_SFx;
    AssetRef W_Draw_SFx;
    AssetRef W_Holster_SFx;
    AssetRef W_Reload_SFx;
    AssetRef W_Looped_SFx;
    AssetRef W_PFx;         // a template with a particle system, made at the muzzle for every shot
    AssetRef W_Looped_PFx;  // a template with a particle system, made once when a melee weapon is drawn
    Handle<Transform> Looped_PFx_SpawnPoint;

  private:
    Handle<ParticleSystem> SpawnedLoopParticle;

  public:
    Handle<Light> SP_PointLight;
    bool SP_DimDL = false;
    Handle<AudioSource> W_AudioSource;
    AssetRef W_ButtonSprite;
    bool HasSpecialAttack = false;
    Handle<WS_InventoryItem> W_HH_MR_InventoryButton;
    Handle<WS_InventoryItem> W_HH_T_InventoryButton;
    int W_MeleeAttackID = 0;
    bool hasHealth = false;
    int RW_TotalAmmo = 0;
    int RW_AmmoSlotsLimit = 0;
    int RW_CurrentAmmo = 0;
    Handle<Transform> ProjectileSpawnPoint;
    Handle<Transform> ProjectileDirection;
    AssetRef ProjectilePrefab;  // a template
    bool isSpecialRangedWeapon = false;
    Handle<RW_SpecialAttackManager> RW_SAM;  // the flame weapon's damage volume
    int W_ThrowAttackID = 0;
    int TW_TotalAmmo = 0;
    int TW_AmmoSlotsLimit = 0;
    int TW_CurrentAmmo = 0;
    Handle<Transform> ThrowableDirection;
    AssetRef ThrowablePrefab;  // a template
    std::string PlayerPref_ID;
    bool ResetPlayerPref = false;
    bool isPlayerPrefActive = false;

    void onCreate() override;
    // A melee weapon's blow: a listed enemy or collectable entering the weapon's trigger while the
    // player's damage window is open.
    void onTriggerEnter(Collider& other) override;
    // The blow on an enemy: it always lands (the enemy's guard is not asked), without blood for good once
    // the level runs in video mode, with the weapon's sound.
    void ApplyMeleeWeaponDamage(EnemyAI_Alternate& enemy);

    // Shows the buttons, sprites, rings, sounds and effects of this weapon as the selected one.
    void Switch(HandToHandType _HHType);
    // One shot aimed at the target, or straight ahead; an empty magazine asks the player for a reload.
    void ShootProjectile(const Transform& Target);
    void ShootProjectile();
    void ReloadWeapon();
    Routine ReloadWeapon_Delay();
    // Shows the reserve as "(35)" and stores both counts (only with a selection UI).
    void UpdateTotalAmmoCount();
    void AmmoIncrement(int WA_ID, int IncrementAmount);
    void SetWeaponAvailability(bool isAvailable);
    void SpecialRangedAttack(bool isActive);
    // Throws one of this throwable from ThrowableDirection at a target _Distance away (see launchThrown).
    void ThrowProjectile(float _Distance);

    // The launch of a thrown object just made at `direction`: a blade flies straight ahead, an explosive
    // other than a smoke bomb is lobbed at 45 degrees to land `distance` away (the direction is tilted for
    // the push and put back), anything else drops from the hand.
    static void launchThrown(GameObject& thrown, Transform& direction, float distance);
    // The lob's speed for a target `distance` away: the hand's height carries a 45-degree throw
    // kThrowReach further than on flat ground. A target nearer than that gets the shortest lob, which
    // lands at the thrower's feet.
    static float lobSpeed(float distance);
    static constexpr float kThrowReach = 1.5f;
    static constexpr float kShortestLob = 0.25f;  // metres of flat-ground reach
    static constexpr float kThrowGravity = 9.8f;
    static constexpr float kLobAngle = -45.f;  // degrees about the direction's local x: 45 upwards

    bool isBareHands() const { return W_Type == WeaponType::HandToHand; }
    // The keys the two counts are stored under (made again only when the id changes).
    const std::string& totalAmmoKey() const;
    const std::string& currentAmmoKey() const;
    // The looping effect, once made.
    ParticleSystem* loopedEffect() const;

    static void reflect(TypeRegistry& r);

  private:
    // Finds the level manager, the HUD, the player controller and the selection UI where still unknown.
    void findLinks();
    void loadOrResetCounts();
    void shoot(const Transform* target);
    void playOnce(const AssetRef& clip) const;
    void storeCurrentAmmo();
    // A template asset, made once by the scene loader and kept per path (a path that failed is not read
    // again on every shot); null when there is none.
    struct TemplateCache {
        std::string path;
        Handle<GameObject> made;
        bool tried = false;
    };
    const GameObject* templateOf(const AssetRef& asset, TemplateCache& cache) const;
    void startLoopedEffect();
    void stopLoopedEffect();

    void makeKeys() const;

    mutable std::string keyId_;
    mutable std::string totalKey_;
    mutable std::string currentKey_;
    mutable bool keysMade_ = false;
    TemplateCache projectileTemplate_, flashTemplate_, loopTemplate_, throwTemplate_;
    TagList targets_;
    ComponentProbe collectable_{"ResourceCollectionItem", {ComponentProbe::operation("ApplyHitDamage")}};
};

}  // namespace bc
