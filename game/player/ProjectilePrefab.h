#pragma once
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ComponentProbe.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class GameObject;
class PlayerScript;
class TypeRegistry;

// The projectile an inventory gun fires, on the projectile's trigger body: it hurts the first enemy it
// enters with the damage of the weapon the player holds at that moment, knocks down training targets on
// its way, ends on layer 14 and is gone after `DestroyTime` seconds in any case.
class ProjectilePrefab : public Behaviour {
    BC_COMPONENT(ProjectilePrefab, Behaviour)
  public:
    float DestroyTime = 3.f;

    // What a projectile takes off a training target it passes through.
    static constexpr int kTargetDamage = 105;
    // The layer projectiles end on.
    static constexpr int kStopLayer = 14;

    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    Routine DestroyProjectile();

    static void reflect(TypeRegistry& r);

  private:
    PlayerScript* player();
    void hitTrainingTarget(GameObject& o);
    void spend();

    // Run-time links, found on the first contact (contacts may come before the first frame); a copy finds
    // its own.
    struct Links {
        bool found = false;
        int enemyTag = -1;
        int targetTag = -1;
        Handle<PlayerScript> player;
        // A training target is known by its members alone: a bool "hitobj" that is set, with its int
        // "damage" and its "Customhealth" where the type has them.
        ComponentProbe target{ComponentProbe::field("hitobj", FieldKind::Bool),
                              ComponentProbe::field("damage", FieldKind::Int),
                              ComponentProbe::operation("Customhealth", ArgKind::None)};
    };
    void findLinks();
    FreshOnCopy<Links> links_;
    bool spent_ = false;
};

}  // namespace bc
