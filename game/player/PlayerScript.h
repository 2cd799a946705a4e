#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "game/player/PlayerWeaponObject.h"
#include "game/player/WS_InventoryItem.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ComponentProbe.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class Animator;
class Component;
class AudioSource;
class GameManager;
class GameObject;
class ParticleSystem;
class PlayerAttackCheck;
class PlayerWeaponButtonManager;
class PlayerWeaponScript;
class SpecialAttackZoneScript;
class ThirdPersonController;
class Transform;
class TypeRegistry;
class UIController;
template <class T>
class TypeBuilder;

// The game's layer over the player's character controller: weapon state (the slot arrays and the
// inventory), the target to face when attacking, swimming, crates, the blocked-area notice and the link
// to mission point triggers. On the player object, beside the controller and the animator.
class PlayerScript : public Behaviour {
    BC_COMPONENT(PlayerScript, Behaviour)
  public:
    Handle<ThirdPersonController> vtdc;
    Handle<PlayerAttackCheck> currentMeleeWeapon;
    Handle<PlayerWeaponScript> currentRangedWeapon;
    Handle<PlayerWeaponScript> currentThrowWeapon;
    Handle<SpecialAttackZoneScript> saz;
    bool isGunEquipped = false;
    bool isFiring = false;
    bool meleeHitting = false;
    bool isAttacking = false;
    bool targethit = false;
    bool Enemyhit = false;
    Handle<GameObject> Attack_Button;
    Handle<GameObject> SpecialAttack_Button;
    Handle<GameObject> CrouchButton;
    Handle<GameObject> switchMelee;
    Handle<GameObject> FireGun_Butt;
    Handle<GameObject> MeleeAttack_Butt;
    Handle<GameObject> ThrowAttack_Butt;
    std::vector<Handle<PlayerAttackCheck>> MeleeWeaponMeshes;
    std::vector<Handle<PlayerWeaponScript>> RangedWeaponMeshes;
    std::vector<Handle<PlayerWeaponScript>> ThrowWeaponPrefabs;
    int currentMeleeIndex = 0;
    int currentRangedWeaponsIndex = 0;
    int currentThrowWeaponIndex = 0;
    std::vector<Handle<GameObject>> enemiesInSight;
    float closestDistance = kNoTargetDistance;
    Handle<GameObject> currentFireTarget;

  private:
    Handle<AudioSource> audioSource;
    Handle<Animator> animator;

  public:
    bool inDynamicAction = false;

  private:
    Handle<UIController> uicontroller;

  public:
    Handle<GameManager> gm;

  private:
    Handle<PlayerWeaponButtonManager> PWBM;
    Handle<Transform> _transform;

  public:
    std::vector<Handle<PlayerWeaponObject>> PlayerWeapons;
    int CurrentEquippedWeapon = 0;
    int CurrentEquippedThrowableWeapon = 0;
    bool CanShoot = false;
    Handle<ParticleSystem> flamthrow;
    bool isflamthrowing = false;

  private:
    float swimAnimatorValue = 0.f;

  public:
    bool pressed = false;

    // Target selection looks no farther than this.
    static constexpr float kNoTargetDistance = 100.f;

    static void reflect(TypeRegistry& r);

    void onEnable() override;
    void onStart() override;
    void onPhysicsStep() override;
    void onUpdate() override;
    void onCollisionEnter(const Collision& collision) override;
    void onCollisionExit(const Collision& collision) override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // ---- the controller itself ----
    void CheckDistance();
    void DynamicActionButton();
    void CratePickDrop(bool pick);
    Routine SetSwimTo1();
    Routine SetSwimTo0();
    Routine Test123();
    // The level's one-shot `pressed`: the first crate pick-up or bomb-button press selects bare hands
    // (as a tap on their melee/ranged inventory button) and toggles the panel again half a second later.
    // False when it was already used.
    bool usePressedOneShot();

    // ---- melee window (the attack-state behaviour drives these) ----
    void SetMeleeHittingTrue() { meleeHitting = true; }
    void SetMeleeHittingFalse() { meleeHitting = false; }
    void MeleeAttack_End();

    // ---- weapons (PlayerScriptWeapons.cpp) ----
    void W_UseRangedWeapon(bool isUsing);
    void W_ShootProjectile();
    void W_Reload();
    void W_Reload_End();
    void W_PlayerCanShoot(bool val);

    // ---- inventory and slot arrays (PlayerScriptInventory.cpp) ----
    void NextRangedWeapon();
    void NextMeleeWeapon();
    void NextThrowableWeapon();
    void Equip_Unequip_Gun();
    void WS_TEMP_SWITCH(int index);
    void InitializeWeaponsInventory();
    void ReInitializeWeaponsInventory();
    Routine ReInitializeWS();
    void WS_SwitchInventoryWeapon(int id, PlayerWeaponObject::WeaponType wType,
                                  WS_InventoryItem::HandToHandType hhType);
    Routine WS_Switch_MeleeRanged(int id);
    Routine WS_Switch_Throwable(int id);
    void ResetPlayerWeaponSystem();

    // ---- read by the other player components ----
    float swimValue() const { return swimAnimatorValue; }
    Animator* playerAnimator() const;
    UIController* hud() const;
    Transform* ownTransform() const;

  private:
    // The registrations of the weapon and inventory operations, beside their code.
    static void reflectWeapons(TypeBuilder<PlayerScript>& t);
    static void reflectInventory(TypeBuilder<PlayerScript>& t);

    void faceTarget(const GameObject& target);
    void holdTakedownTargetAlert();
    void startSwim(bool in);
    void showBlockedArea(const GameObject* area);
    void showHealth();
    // The first component on `o` whose type has the probe's reference or flag, set.
    static Component* withFieldSet(ComponentProbe& probe, const GameObject& o);
    bool isTrainingTargetHit(const GameObject& o);

    // Names looked up once, on the first frame.
    int waterTag_ = -1;
    int blockedAreaTag_ = -1;
    ComponentProbe pointUI_{ComponentProbe::field("PointUI")};
    ComponentProbe hitobj_{ComponentProbe::field("hitobj")};
    float shownHealth_ = -1.f;  // what the HUD's health bar last showed
    // The walk of target selection goes over a copy; kept so that firing allocates nothing per step.
    struct Scratch {
        std::vector<Handle<GameObject>> candidates;
    };
    FreshOnCopy<Scratch> scratch_;

    // ---- melee and take-downs (PlayerScriptMelee.cpp) ----
  public:
    // The take-down of the zone's target: from behind when it faces away, else the first counter.
    void SpecialAttack();
    void KnockOutAttackStart();
    void KnockOutAttackEnd();
    void CounterKnockOutAttack();
    void CounterKnockOutAttack1Start();
    void CounterKnockOutAttack1End();
    void CounterKnockOutAttack2Start();
    void CounterKnockOutAttack2End();
    void MeleeAttack_Start();
    void SpecialMeleeAttack();

    // One take-down: how the target is met and turned, what both play, when it ends.
    struct Takedown;

  private:
    static void reflectMelee(TypeBuilder<PlayerScript>& t);
    void takeDown(const Takedown& move);
    void endTakedown(void (ThirdPersonController::*end)());

    // ---- fire, throws and the flame weapon (PlayerScriptRanged.cpp) ----
  public:
    void Firing();
    void StopFiring();
    void WeaponFire();
    void ThrowWeaponAttack_Start();
    void ThrowWeaponAttack_End();
    void ThrowBladesFire();
    void FlamThrowStart();

  private:
    static void reflectRanged(TypeBuilder<PlayerScript>& t);
};

}  // namespace bc
