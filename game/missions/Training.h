#pragma once
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"
#include "platform/scene/EventList.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class GameManager;
class HealthManager;
class TypeRegistry;

// A training target, tagged "Target": a punching bag, a dummy or a sword dummy. Each landed hit (the
// character controller's melee, the player's projectiles) takes `damage` off its health; at 0 or less it
// is defeated for good. A sword dummy then topples, goes 3 s later and counts a pedestrian-type kill.
class Training : public Behaviour {
    BC_COMPONENT(Training, Behaviour)
  public:
    static constexpr float kParticleDelay = 0.05f;
    static constexpr float kSwordRemoveDelay = 3.f;
    static constexpr float kParticleLife = 2.f;

    Handle<HealthManager> hm;  // none: the one on the target's own object
    int damage = 25;
    bool hitobj = true;
    bool punching = false;
    bool sword = false;
    AssetRef particle;  // hit effect template
    EventList ThisObjecthit;
    EventList ALLObjecthit;

    void onStart() override;

    // One hit.
    void Customhealth();
    Routine SpawnParticle();
    Routine SwordHit(float delay);

    static void reflect(TypeRegistry& r);

  private:
    void topple();
    struct Links {
        Handle<GameManager> gm;
    };
    FreshOnCopy<Links> links_;
};

}  // namespace bc
