#pragma once
#include <string>
#include <vector>

#include "game/core/TagList.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"
#include "platform/scene/ComponentProbe.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class AudioSource;
class GameObject;
class PlayerScript;
class TypeRegistry;

// A melee hit volume of the player (a hand, a foot, the fists' reach, or a melee slot weapon): a trigger
// on the volume's own object. Only a `specialMelee` volume does damage, to a listed object that enters it
// while the player's damage window is open. With no skeleton to swing them, the volumes strike by being
// live only while the window is open: an enemy already within reach is entered afresh by every blow.
class PlayerAttackCheck : public Behaviour {
    BC_COMPONENT(PlayerAttackCheck, Behaviour)
  public:
    enum class HittingObject { rightHand = 0, leftHand = 1, rightFoot = 2, leftFoot = 3, specialMelee = 4 };

    static constexpr int kDefaultDamage = 50;

    HittingObject hittingObject = HittingObject::rightHand;
    Handle<PlayerScript> ps;  // none: the controller on the volume's parents
    std::vector<std::string> targetTags;
    int damage = kDefaultDamage;
    int MeleeAttack_ID = 0;
    bool isAvailable = false;  // owned
    bool showBlood = true;
    bool activateRagdoll = false;
    AssetRef weaponSprite;  // the HUD's picture of the slot weapon
    std::vector<AssetRef> attackClips;

    void onEnable() override;
    void onPhysicsStep() override;
    void onTriggerEnter(Collider& other) override;

    // A blow on `o`: an enemy that may be hit now takes the damage (and is guarded for a moment); anything
    // else with a breakable-prop component is damaged through it.
    void ApplyDamage(GameObject& o);
    // The volume's own sound, unless it is playing already.
    void AttackSound();

    // The controller whose window this volume follows (found on the parents when none is set), or null.
    PlayerScript* player();

    static void reflect(TypeRegistry& r);

  private:
    TagList targets_;
    // The trigger that follows the window; a copy finds its own.
    struct Volume {
        Handle<Collider> collider;
    };
    FreshOnCopy<Volume> volume_;
    ComponentProbe propDamage_{"PropHealth", {ComponentProbe::operation("GetDamage")}};
};

}  // namespace bc
