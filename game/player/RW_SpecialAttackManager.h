#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class EnemyAI_Alternate;
class ParticleSystem;
class PlayerScript;
class PlayerWeaponObject;
class TypeRegistry;

// The flame weapon's damage volume: a trigger on the weapon (with a kinematic body of its own, so the
// player's scripts do not hear what it touches). Held, it breathes fire; half a second later the volume
// sets every listed enemy that enters it burning, until the enemy leaves or the button is let go.
class RW_SpecialAttackManager : public Behaviour {
    BC_COMPONENT(RW_SpecialAttackManager, Behaviour)
  public:
    Handle<PlayerWeaponObject> PWO;  // the weapon; it gives itself when it is created
    float DamageSpeed = 0.f;         // seconds between burns
    Handle<ParticleSystem> SpecialFx;
    std::vector<std::string> TriggerTags;
    std::vector<Handle<EnemyAI_Alternate>> EnemiesInRange;

    // The volume catches fire this long after the press.
    static constexpr float kFireDelay = 0.5f;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void UseWeapon(bool isUsing);
    void FireStart();

    static void reflect(TypeRegistry& r);

  private:
    PlayerScript* player() const;
    void setFlameSpace(bool local);
    void setVolume(bool on);
    void burn(EnemyAI_Alternate& enemy, bool on) const;
    EnemyAI_Alternate* listedEnemy(GameObject& o);

    // TriggerTags as tag ids, read on the first contact; a copy reads them again.
    struct Tags {
        bool found = false;
        std::vector<int> ids;
    };
    FreshOnCopy<Tags> tags_;
};

}  // namespace bc
