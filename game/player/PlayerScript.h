#pragma once
#include <vector>

#include "game/core/PlayerView.h"
#include "game/player/PlayerWeaponObject.h"
#include "game/player/WS_InventoryItem.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/ComponentProbe.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class Animator;
class AudioSource;
class Component;
class GameManager;
class GameObject;
class ParticleSystem;
class PlayerAttackCheck;
class PlayerWeaponButtonManager;
class PlayerWeaponScript;
class SpecialAttackZoneScript;
class ThirdPersonController;
class TypeRegistry;
class UIController;
template <class T>
class TypeBuilder;

// The game's layer over the player's character controller: weapon state (the slot arrays and the
// inventory), the target to face when attacking, swimming, crates, the blocked-area notice and the link
// to mission point triggers. On the player object, beside the controller and the animator. The rest of
// the level sees it as a PlayerView: the character (`vtdc`), the aim list (`enemiesInSight`) and the
// relayed controls are the view's.
class PlayerScript : public PlayerView {
    BC_COMPONENT(PlayerScript, PlayerView)
  public:
    // Target selection looks no farther than this.
    static constexpr float kNoTargetDistance = 100.f;

    // ---- designer values and the weapon state (see PlayerView for vtdc and enemiesInSight) ----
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
    float closestDistance = kNoTargetDistance;
    Handle<GameObject> currentFireTarget;
    bool inDynamicAction = false;
    std::vector<Handle<PlayerWeaponObject>> PlayerWeapons;
    int CurrentEquippedWeapon = 0;
    int CurrentEquippedThrowableWeapon = 0;
    bool CanShoot = false;
    Handle<ParticleSystem> flamthrow;
    bool isflamthrowing = false;
    bool pressed = false;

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
    // Half a second after the crate's one-shot (usePressedOneShot), toggles the melee/ranged panel back.
    Routine Test123();
    bool usePressedOneShot() override;

    // The weapon lists as the shops and pickups see them.
    std::size_t weaponCount(WeaponList list) const override;
    bool hasWeapon(WeaponList list, int index) const override;
    bool ownsWeapon(WeaponList list, int index) const override;
    bool roundsFull(WeaponList list, int index) const override;
    void grantWeapon(WeaponList list, int index) override;
    std::size_t pickupWeaponCount() const override { return PlayerWeapons.size(); }
    void addPickupRounds(int id, int rounds) override;
    std::optional<WeaponHit> equippedHit() const override;

    // ---- melee window (the attack-state behaviour drives these) ----
    // The blow's damage window; the character controller's own blow follows it.
    void SetMeleeHittingTrue();
    void SetMeleeHittingFalse();
    void MeleeAttack_End();

    // ---- weapons (PlayerScriptWeapons.cpp) ----
    void W_UseRangedWeapon(bool isUsing) override;
    void W_ShootProjectile();
    void W_Reload() override;
    void W_Reload_End();
    void W_PlayerCanShoot(bool val);

    // ---- inventory and slot arrays (PlayerScriptInventory.cpp) ----
    void NextRangedWeapon() override;
    void NextMeleeWeapon() override;
    void NextThrowableWeapon() override;
    void Equip_Unequip_Gun();
    void WS_TEMP_SWITCH(int index) override;
    void InitializeWeaponsInventory();
    void ReInitializeWeaponsInventory();
    Routine ReInitializeWS();
    void WS_SwitchInventoryWeapon(int id, PlayerWeaponObject::WeaponType wType,
                                  WS_InventoryItem::HandToHandType hhType);
    Routine WS_Switch_MeleeRanged(int id);
    Routine WS_Switch_Throwable(int id);
    void ResetPlayerWeaponSystem();

    // ---- melee and take-downs (PlayerScriptMelee.cpp) ----
    // The take-down of the zone's target: from behind when it faces away, else the first counter.
    void SpecialAttack() override;
    void KnockOutAttackStart();
    void KnockOutAttackEnd();
    void CounterKnockOutAttack();
    void CounterKnockOutAttack1Start();
    void CounterKnockOutAttack1End();
    void CounterKnockOutAttack2Start();
    void CounterKnockOutAttack2End();
    void MeleeAttack_Start() override;
    void SpecialMeleeAttack();

    // ---- fire, throws and the flame weapon (PlayerScriptRanged.cpp) ----
    void Firing() override;
    void StopFiring() override;
    void WeaponFire();
    void ThrowWeaponAttack_Start() override;
    void ThrowWeaponAttack_End();
    void ThrowBladesFire();
    void FlamThrowStart();

    // The HUD's health bar brought up to the character's health (each frame; a level calls it on a hit too,
    // for a player who rides a vehicle with its character switched off).
    void ShowHealth();

    // ---- read by the other player components ----
    float swimValue() const { return shown_.swimAnimatorValue; }
    UIController* hud() const;

    // One take-down: how the target is met and turned, what both play, when it ends.
    struct Takedown;

  private:
    // The registrations of each part's operations, beside their code.
    static void reflectWeapons(TypeBuilder<PlayerScript>& t);
    static void reflectInventory(TypeBuilder<PlayerScript>& t);
    static void reflectMelee(TypeBuilder<PlayerScript>& t);
    static void reflectRanged(TypeBuilder<PlayerScript>& t);

    void faceTarget(const GameObject& target);
    void holdTakedownTargetAlert();
    void startSwim(bool in);
    void showBlockedArea(const GameObject* area);
    bool isTrainingTargetHit(const GameObject& o);
    void takeDown(const Takedown& move);
    void endTakedown(void (ThirdPersonController::*end)());
    // The first component on `o` whose type has the probe's reference or flag, set.
    static Component* withFieldSet(ComponentProbe& probe, const GameObject& o);

    // What the first frame finds beside the controller and in the level (found again by each copy's own
    // first frame).
    struct Found {
        Handle<AudioSource> audioSource;
        Handle<Animator> animator;
        Handle<UIController> uicontroller;
        Handle<PlayerWeaponButtonManager> PWBM;  // the HUD's weapon selection
        int waterTag = -1;
        int blockedAreaTag = -1;
    };
    Found found_;

    // What is known by the names its components register: mission point triggers and training targets.
    struct Probes {
        ComponentProbe pointUI{ComponentProbe::field("PointUI")};
        ComponentProbe hitobj{ComponentProbe::field("hitobj")};
    };
    Probes probes_;

    // What the controller last wrote: the swim blend ("Swim": 0 on land, 1 swimming) and the HUD's bar.
    struct Shown {
        float swimAnimatorValue = 0.f;
        float health = -1.f;
    };
    Shown shown_;

    // The walk of target selection goes over a copy; kept so that firing allocates nothing per step.
    struct Scratch {
        std::vector<Handle<GameObject>> candidates;
    };
    FreshOnCopy<Scratch> scratch_;
};

}  // namespace bc
