#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class GameManager;
class GameObject;
class ThirdPersonController;

// The player as the rest of the level sees it: the character it moves, the targets its sight volume
// keeps, and the on-screen controls the level relays to it. The level core and the enemies hold and
// reach the player through this view alone; the player's controller (PlayerScript, the one kind of
// player) fills it and registers these fields and operations with its own.
class PlayerView : public Behaviour {
    BC_COMPONENT(PlayerView, Behaviour)
  public:
    // ---- status and targets, read and kept directly ----
    Handle<ThirdPersonController> vtdc;              // the character: health, crouch, its own time scale
    std::vector<Handle<GameObject>> enemiesInSight;  // target candidates; the sight volume adds and removes
    Handle<GameManager> gm;                          // the level manager the player reports to

    // ---- the controls the level manager relays ----
    virtual void NextMeleeWeapon() = 0;
    virtual void NextRangedWeapon() = 0;
    virtual void NextThrowableWeapon() = 0;
    virtual void SpecialAttack() = 0;
    virtual void MeleeAttack_Start() = 0;
    virtual void ThrowWeaponAttack_Start() = 0;
    virtual void Firing() = 0;
    virtual void StopFiring() = 0;
    virtual void W_UseRangedWeapon(bool isUsing) = 0;
    virtual void W_Reload() = 0;
    virtual void WS_TEMP_SWITCH(int index) = 0;

    // The level's one-shot `pressed`, for the first crate pick-up or bomb-button press: while it is set, it
    // is cleared and bare hands are selected (as a tap on their melee/ranged inventory button), and the
    // answer is true; the caller then folds the selection panel back half a second later, on its own clock.
    virtual bool usePressedOneShot() = 0;

    // ---- the weapon lists, as the shops and the ammunition pickups reach them ----
    // An index outside a list names no weapon: it reads as absent and changes nothing.
    enum class WeaponList { Melee, Throwable, Ranged };
    static const char* listName(WeaponList list);  // the list's field name, for scene checks
    virtual std::size_t weaponCount(WeaponList list) const = 0;
    virtual bool hasWeapon(WeaponList list, int index) const = 0;
    virtual bool ownsWeapon(WeaponList list, int index) const = 0;
    // A slot weapon with all its rounds; a melee weapon has none to fill and reads as full.
    virtual bool roundsFull(WeaponList list, int index) const = 0;
    // Marks the weapon owned and, for a slot weapon, fills its rounds.
    virtual void grantWeapon(WeaponList list, int index) = 0;
    // Rounds for the weapon object at `id` of the player's weapons, which checks its own id and ownership.
    virtual std::size_t pickupWeaponCount() const = 0;
    virtual void addPickupRounds(int id, int rounds) = 0;

    // What a hit by the weapon in hand does (a rocket the player fired hits with it); none when no weapon
    // object is equipped.
    struct WeaponHit {
        int damage = 0;
        bool showBlood = false;
    };
    virtual std::optional<WeaponHit> equippedHit() const = 0;

  protected:
    PlayerView() = default;
    PlayerView(const PlayerView&) = default;
};

}  // namespace bc
